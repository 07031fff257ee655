# Undoes what installation.cmake recorded: removes the files, then the
# folders the installations created, each once it is empty (one that holds
# anything else stays), and last the record. Run by the uninstall target in
# the build folder; DUREES_INSTALLATION in the environment names another
# record.
#
#   cmake -P desinstaller.cmake
set(registre installation.txt)
if(DEFINED ENV{DUREES_INSTALLATION})
  set(registre "$ENV{DUREES_INSTALLATION}")
endif()
if(NOT EXISTS "${registre}")
  message(FATAL_ERROR "Nothing to uninstall: ${registre} does not exist.")
endif()

file(STRINGS "${registre}" chemins)
set(dossiers "")
foreach(chemin IN LISTS chemins)
  if(chemin MATCHES "/$")
    list(APPEND dossiers "${chemin}")
  elseif(EXISTS "${chemin}" OR IS_SYMLINK "${chemin}")
    message(STATUS "Removing ${chemin}")
    file(REMOVE "${chemin}")
  endif()
endforeach()

# A folder sorts before what it holds: in reverse, the deepest go first.
list(SORT dossiers ORDER DESCENDING)
foreach(dossier IN LISTS dossiers)
  if(IS_DIRECTORY "${dossier}")
    file(GLOB contenu LIST_DIRECTORIES true "${dossier}*")
    if(contenu)
      message(STATUS "Keeping ${dossier}, which holds other files")
    else()
      message(STATUS "Removing ${dossier}")
      file(REMOVE_RECURSE "${dossier}")
    endif()
  endif()
endforeach()
file(REMOVE "${registre}")
