# Reproducible builds: one commit gives the same bytes, whatever the folder,
# the time, the time zone, the locale or the umask of the build. Included
# once, before the targets and the install rules; tests/reproductible.sh
# checks it.

# No build path in the objects: in debug information and __FILE__, the
# sources are named from the top of the tree, and a build folder outside
# it is named "build".
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.")
  cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${CMAKE_BINARY_DIR}" NORMALIZE dedans)
  if(NOT dedans)
    add_compile_options("-ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
  endif()
endif()

# No link time in a Windows executable (the PE header's timestamp, and so
# its checksum).
if(MINGW)
  add_link_options(LINKER:--no-insert-timestamp)
endif()

# Folders made by an installation, and so in the packages, have the same
# mode whatever the umask (files already have theirs from install()).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The packages' date, chosen when CPack runs (packaging/date-paquet.cmake):
# SOURCE_DATE_EPOCH if set, else the date of the last commit of this
# checkout, else the fixed date below (sources exported from git).
find_package(Git QUIET)
set(CPACK_DUREES_SOURCE "${CMAKE_SOURCE_DIR}")
set(CPACK_DUREES_GIT "${GIT_EXECUTABLE}")
set(CPACK_DUREES_DATE_FIXE 1797292800)  # 2026-12-15 00:00:00 UTC, the manual's date
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/packaging/date-paquet.cmake")
