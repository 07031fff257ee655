# Run by CPack on the staged files, before each package is made: manual
# pages are compressed as Debian expects them, and the Debian package gets,
# in place of LICENSE, its copyright file (Debian's machine-readable format,
# holding the same licence) and its changelog (a native package's).
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/durees.1")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

if(CPACK_GENERATOR STREQUAL "DEB")
  file(GLOB_RECURSE licence "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/LICENSE")
  get_filename_component(doc "${licence}" DIRECTORY)
  file(REMOVE "${licence}")
  configure_file("${CPACK_DUREES_COPYRIGHT}" "${doc}/copyright" COPYONLY)
  file(WRITE "${doc}/changelog"
    "durees (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
    "  * Version ${CPACK_PACKAGE_VERSION}.\n\n"
    " -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${CPACK_DUREES_DATE}\n")
  execute_process(COMMAND gzip -9nf "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
endif()
