# Refuses an include that climbs out of its folder (".."): a file reaches
# another folder's header only through the include path that its target
# declares (CMakeLists.txt), so that the build keeps the layers apart.
#
#   cmake -DSOURCES=TOP -P cmake/inclusions.cmake
#
# Names each such line, then fails; says nothing when there is none.
file(GLOB_RECURSE fichiers ${SOURCES}/src/* ${SOURCES}/tests/* ${SOURCES}/fuzz/* ${SOURCES}/bench/*)
list(FILTER fichiers INCLUDE REGEX "\\.(c|cpp|h|hpp|rc)$")
set(fautes)
foreach(fichier IN LISTS fichiers)
  file(STRINGS ${fichier} lignes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.")
  foreach(ligne IN LISTS lignes)
    file(RELATIVE_PATH nom ${SOURCES} ${fichier})
    string(APPEND fautes "\n  ${nom}: ${ligne}")
  endforeach()
endforeach()
if(fautes)
  message(FATAL_ERROR "an include climbs out of its folder; name the folder in the target's include path instead:${fautes}")
endif()
