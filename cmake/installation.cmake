# Run by the installation twice, so that the uninstall target can undo it
# (desinstaller.cmake). Before the first file, it notes which of the
# folders in dureesDestinations, or above them, are not there yet; after
# the last one, it adds those folders and the files installed to the
# record, DUREES_INSTALLATION in the environment or else dureesRegistre.
# What earlier installations recorded stays: the record holds everything
# installed from this build folder since the last uninstall. CPack's own
# installations, into its staging folder, are not recorded. Paths begin
# with DESTDIR, which the list of installed files leaves out.
if("$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}" MATCHES "/_CPack_Packages/")
  return()
endif()

if(NOT DEFINED dureesNouveaux)
  set(dureesNouveaux "")
  foreach(destination IN LISTS dureesDestinations)
    set(dossier "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${destination}")
    while(NOT dossier STREQUAL "" AND NOT dossier STREQUAL "/" AND NOT EXISTS "${dossier}")
      list(APPEND dureesNouveaux "${dossier}/")  # a folder ends with "/"
      get_filename_component(dossier "${dossier}" DIRECTORY)
    endwhile()
  endforeach()
  return()
endif()

set(registre "${dureesRegistre}")
if(DEFINED ENV{DUREES_INSTALLATION})
  set(registre "$ENV{DUREES_INSTALLATION}")
endif()
set(chemins ${CMAKE_INSTALL_MANIFEST_FILES})
list(TRANSFORM chemins PREPEND "$ENV{DESTDIR}")
list(APPEND chemins ${dureesNouveaux})
if(EXISTS "${registre}")
  file(STRINGS "${registre}" avant)
  list(PREPEND chemins ${avant})
endif()
list(REMOVE_DUPLICATES chemins)
list(JOIN chemins "\n" texte)
file(WRITE "${registre}" "${texte}\n")
