# The resources of durees.exe (src/windows/durees.rc): the icon drawn in
# packaging/icone/, the version information, the manifest. Included from
# CMakeLists.txt for a Windows build, once the durees target exists.
enable_language(RC)

# The version as Windows writes it, four numbers, from project() alone (the
# missing ones 0), the publisher that Windows shows and the copyright line:
# the resource script takes them from durees-version.h, the installer
# (cmake/installateur.cmake) from here.
set(DUREES_VERSION_NOMBRES)
foreach(partie MAJOR MINOR PATCH TWEAK)
  if(PROJECT_VERSION_${partie} STREQUAL "")
    list(APPEND DUREES_VERSION_NOMBRES 0)
  else()
    list(APPEND DUREES_VERSION_NOMBRES ${PROJECT_VERSION_${partie}})
  endif()
endforeach()
set(DUREES_EDITEUR "Les développeurs de durees")
set(DUREES_COPYRIGHT "Copyright 2026 ${DUREES_EDITEUR}. Logiciel libre sous licence MIT.")
list(JOIN DUREES_VERSION_NOMBRES "," nombres)
# windres reads its script in the code page of the build machine's choice:
# a string that is not ASCII goes as a wide one, its "é" as UTF-16's 00e9.
string(REPLACE "é" [[\x00e9]] editeur "${DUREES_EDITEUR}")
string(REPLACE "é" [[\x00e9]] copyright "${DUREES_COPYRIGHT}")
file(CONFIGURE OUTPUT ressources/durees-version.h CONTENT [[
#define DUREES_VERSION_TEXTE "@PROJECT_VERSION@"
#define DUREES_VERSION_NOMBRES @nombres@
#define DUREES_EDITEUR L"@editeur@"
#define DUREES_COPYRIGHT L"@copyright@"
]] @ONLY)

target_sources(durees PRIVATE src/windows/durees.rc)
# windres finds the icon, the manifest and the version where it finds
# included files; it tells the build of none of them, so they are named here.
set_source_files_properties(src/windows/durees.rc PROPERTIES
  INCLUDE_DIRECTORIES "${CMAKE_CURRENT_SOURCE_DIR}/src/windows;${CMAKE_CURRENT_SOURCE_DIR}/packaging/icone;${CMAKE_CURRENT_BINARY_DIR}/ressources"
  OBJECT_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/windows/durees.manifest;${CMAKE_CURRENT_SOURCE_DIR}/packaging/icone/durees.ico;${CMAKE_CURRENT_BINARY_DIR}/ressources/durees-version.h")
