# Run by CPack on the staged files, before each package is made: manual
# pages are compressed as Debian expects them, the Debian package gets, in
# place of LICENSE, its copyright file (Debian's machine-readable format,
# holding the same licence), its changelog (a native package's, from NEWS)
# and its lintian overrides, and the installer gets its files dated and
# listed in order.

# install() gives each file its mode but makes folders with the umask's:
# every package has the same ones, whoever makes it.
file(GLOB_RECURSE dossiers LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(dossier IN ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" LISTS dossiers)
  if(IS_DIRECTORY "${dossier}" AND NOT IS_SYMLINK "${dossier}")
    file(CHMOD "${dossier}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()

file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/durees.1")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

if(CPACK_GENERATOR STREQUAL "DEB")
  # The licence, wherever DUREES_INSTALL_LICENCEDIR put it (and its folder,
  # if it held nothing else), gives way to the copyright file.
  file(GLOB_RECURSE licence "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/LICENSE")
  get_filename_component(dossier "${licence}" DIRECTORY)
  file(REMOVE "${licence}")
  file(GLOB reste "${dossier}/*")
  if(NOT reste)
    file(REMOVE "${dossier}")
  endif()
  # The documentation folder, where README.md lies.
  file(GLOB_RECURSE doc "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/README.md")
  get_filename_component(doc "${doc}" DIRECTORY)
  # Copied with a mode of its own: a checkout's depends on the umask.
  file(COPY_FILE "${CPACK_DUREES_COPYRIGHT}" "${doc}/copyright")
  file(CHMOD "${doc}/copyright" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  # The changelog, made from NEWS: a header "VERSION (YYYY-MM-DD)" opens
  # each version, whose lines ("  * ..." and their continuations) become an
  # entry dated that day, newest first as in NEWS.
  file(STRINGS "${CPACK_DUREES_NEWS}" lignes)
  set(changelog "")
  set(fin "")
  foreach(ligne IN LISTS lignes)
    if(ligne MATCHES "^([0-9][0-9.]*) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)$")
      set(version ${CMAKE_MATCH_1})
      # The day's number since 1970-01-01 (the civil calendar's days, from
      # a year that starts in March), as SOURCE_DATE_EPOCH for the date.
      set(jour ${CMAKE_MATCH_4})
      math(EXPR a "${CMAKE_MATCH_2} - (14 - ${CMAKE_MATCH_3}) / 12")
      math(EXPR m "(${CMAKE_MATCH_3} + 9) % 12")
      math(EXPR jours "365 * ${a} + ${a} / 4 - ${a} / 100 + ${a} / 400 + (153 * ${m} + 2) / 5 + ${jour} - 1 - 719468")
      set(epoque "$ENV{SOURCE_DATE_EPOCH}")
      math(EXPR secondes "${jours} * 86400")
      set(ENV{SOURCE_DATE_EPOCH} ${secondes})
      string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
      set(ENV{SOURCE_DATE_EPOCH} "${epoque}")
      string(APPEND changelog "${fin}durees (${version}) unstable; urgency=medium\n\n")
      set(fin "\n -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${date}\n\n")
    elseif(ligne MATCHES "^  " AND fin)
      string(APPEND changelog "${ligne}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}${fin}")
  file(WRITE "${doc}/changelog" "${changelog}")
  file(CHMOD "${doc}/changelog" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  execute_process(COMMAND gzip -9nf "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)
  # What lintian must not report, each with its reason in the file.
  get_filename_component(share "${doc}/../.." ABSOLUTE)
  foreach(dossier "${share}/lintian" "${share}/lintian/overrides")
    file(MAKE_DIRECTORY "${dossier}")
    file(CHMOD "${dossier}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
  file(COPY_FILE "${CPACK_DUREES_LINTIAN}" "${share}/lintian/overrides/durees")
  file(CHMOD "${share}/lintian/overrides/durees" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

# The installer: makensis stores each file's time, and would take the files
# of a folder in the order the file system lists them. The files get the
# package's date (date-paquet.cmake) here, before makensis runs, and the
# template takes them one by one, in the order of their names.
if(CPACK_GENERATOR STREQUAL "NSIS")
  file(GLOB_RECURSE fichiers LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
    "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
  list(SORT fichiers)
  execute_process(COMMAND touch -d "@$ENV{SOURCE_DATE_EPOCH}" ${fichiers}
    WORKING_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
  set(commandes)
  set(tailles)
  set(precedent "")
  foreach(fichier IN LISTS fichiers)
    get_filename_component(dossier "${fichier}" DIRECTORY)
    if(NOT dossier STREQUAL precedent)
      string(REPLACE "/" "\\" sous "\\${dossier}")
      string(APPEND commandes "  SetOutPath \"$INSTDIR${sous}\"\n")
      set(precedent "${dossier}")
    endif()
    string(APPEND commandes "  File \"${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${fichier}\"\n")
    # The same files again, for the size that the Uninstall entry gives.
    string(REPLACE "/" "\\" windows "${fichier}")
    string(APPEND tailles "  !insertmacro AJOUTER_TAILLE \"$INSTDIR\\${windows}\"\n")
  endforeach()
  set(CPACK_NSIS_FULL_INSTALL "${commandes}")
  set(CPACK_DUREES_TAILLES "${tailles}")
endif()
