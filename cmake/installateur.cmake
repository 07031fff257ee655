# The Windows installer, made by CPack's NSIS generator with makensis
# (package nsis) from packaging/nsis/NSIS.template.in: a wizard in French
# only, in Unicode, that installs durees.exe, LISEZMOI.txt and LICENSE.txt,
# a Start-menu folder and an Uninstall entry. Included from CMakeLists.txt,
# before include(CPack), for a Windows build.

# The project's template, in place of CPack's (64 languages, an ANSI
# installer, a PATH option for a bin folder that this layout lacks).
set(CPACK_MODULE_PATH "${CMAKE_CURRENT_SOURCE_DIR}/packaging/nsis")

# One installation whatever the version: its folder and its registry key
# are "durees", never "durees 1.1".
set(CPACK_PACKAGE_INSTALL_DIRECTORY durees)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY durees)
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
# The licence page shows the text that is installed.
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")

# Read by the template: the installer's own processor and the Program Files
# that goes with it ($PROGRAMFILES is "Program Files" for a 64-bit
# installer, "Program Files (x86)" for a 32-bit one on a 64-bit Windows),
# the version as four numbers, the publisher as Windows shows it and the
# copyright line for the version information and the Uninstall entry, and
# the icon. CPACK_PACKAGE_VENDOR stays the name of the publisher's registry
# key, where an upgrade finds the folder of the installation before it.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_DUREES_NSIS_CIBLE amd64-unicode)
else()
  set(CPACK_DUREES_NSIS_CIBLE x86-unicode)
endif()
list(JOIN DUREES_VERSION_NOMBRES "." CPACK_DUREES_VERSION_NOMBRES)  # cmake/ressources.cmake
set(CPACK_DUREES_ICONE "${CMAKE_CURRENT_SOURCE_DIR}/packaging/icone/durees.ico")
set(CPACK_DUREES_EDITEUR "${DUREES_EDITEUR}")
set(CPACK_DUREES_COPYRIGHT_COURT "${DUREES_COPYRIGHT}")
