# Run by CPack on each package it has made, before copying it out. CPack
# (3.25) writes the files of a .tar.gz or .zip in the order the file system
# lists them, owned by whoever packages, and the .deb's three members with
# modes from the umask; none of that can be set. Each package is made again
# here from the same parts, with fixed order, owners, modes and dates, so
# that one commit gives the same bytes on every machine.
set(date "$ENV{SOURCE_DATE_EPOCH}")  # set by date-paquet.cmake
foreach(paquet IN LISTS CPACK_PACKAGE_FILES)
  if(paquet MATCHES "[.]deb$")
    # debian-binary first; ar's D: owner 0, mode 644, date 0.
    file(GLOB donnees RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}/data.tar*")
    file(REMOVE "${paquet}")
    execute_process(COMMAND ar rcD "${paquet}" debian-binary control.tar.gz ${donnees}
      WORKING_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
  elseif(paquet MATCHES "[.]tar[.]gz$")
    get_filename_component(racine "${CPACK_TEMPORARY_DIRECTORY}" NAME)
    execute_process(
      COMMAND tar --create --format=gnu --sort=name --owner=root:0 --group=root:0
        "--mtime=@${date}" --directory "${CPACK_TOPLEVEL_DIRECTORY}" "${racine}"
      COMMAND gzip -9n
      OUTPUT_FILE "${paquet}" COMMAND_ERROR_IS_FATAL ANY)
  elseif(paquet MATCHES "[.]zip$")
    # Files only, sorted; -X leaves out owners and extra times. The one time
    # left is local time, in UTC (date-paquet.cmake).
    file(GLOB_RECURSE fichiers RELATIVE "${CPACK_TOPLEVEL_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}/*")
    list(SORT fichiers)
    find_program(ZIP zip)
    if(NOT ZIP)
      message(FATAL_ERROR "zip is needed to make ${paquet}")
    endif()
    execute_process(COMMAND touch -d "@${date}" ${fichiers}
      WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE "${paquet}")
    execute_process(COMMAND "${ZIP}" -X -D -9 -q "${paquet}" ${fichiers}
      WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
