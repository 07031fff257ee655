# Reproducible builds: one commit gives the same bytes, whatever the folder,
# the time, the time zone, the locale, the umask or the user of the build.
# Included once, before the targets; tests/reproductible.sh checks it.

# No build path in the objects: debug information and __FILE__ name every
# file relative to the top of the sources, where a debugger finds them. The
# build folder's map comes last, as the one that wins when both match.
# Flags given with a map of their own (a distribution's, pointing its debug
# information at the sources it ships) keep theirs alone: the last matching
# map wins, and ours would come after.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT DUREES_FLAGS_DONNES MATCHES "-f(file|debug|macro)-prefix-map=")
  add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}=." "-ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
endif()

# No link time in a Windows executable (the PE header's timestamp, and so
# its checksum).
if(MINGW)
  add_link_options(LINKER:--no-insert-timestamp)
endif()

# The packages' date, chosen when CPack runs (packaging/date-paquet.cmake):
# SOURCE_DATE_EPOCH if set, else the date of the last commit of this
# checkout, else the fixed date below (sources exported from git).
find_package(Git QUIET)
set(CPACK_DUREES_SOURCE "${CMAKE_SOURCE_DIR}")
set(CPACK_DUREES_GIT "${GIT_EXECUTABLE}")
set(CPACK_DUREES_DATE_FIXE 1797292800)  # 2026-12-15 00:00:00 UTC, the manual's date
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/packaging/date-paquet.cmake")
# Folder modes (packaging/avant-paquet.cmake), then each package made again
# with fixed order, owners and modes (packaging/apres-paquet.cmake).
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/packaging/apres-paquet.cmake")
