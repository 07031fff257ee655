# Read by CPack before it makes each package: the date the package carries,
# as the time of every file in it and in the Debian changelog.
# SOURCE_DATE_EPOCH if set; else the date of the last commit of the checkout
# built; else, for sources exported from git, a fixed date.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(date ${CPACK_DUREES_DATE_FIXE})
  if(CPACK_DUREES_GIT AND EXISTS "${CPACK_DUREES_SOURCE}/.git")
    execute_process(COMMAND "${CPACK_DUREES_GIT}" log -1 --format=%ct
      WORKING_DIRECTORY "${CPACK_DUREES_SOURCE}"
      OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_VARIABLE erreur)
    if(commit MATCHES "^[0-9]+$")
      set(date ${commit})
    else()
      message(WARNING "git gives no commit date in ${CPACK_DUREES_SOURCE}, the packages "
        "take the fixed date ${date} instead: ${erreur}")
    endif()
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${date})
endif()
# A .zip keeps local times: the same zone for everyone.
set(ENV{TZ} UTC)
