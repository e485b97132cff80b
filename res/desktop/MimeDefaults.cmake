# Run by `cmake --install`, around the installation of pelorix.desktop, so
# that "Open with" lists Pelorix for ZIP and RAR archives without making it
# the default application where another one was the default.
#   PELORIX_MIME_STEP=before  notes the default application of each type
#   PELORIX_MIME_STEP=after   refreshes the MIME cache of the applications
#                             folder and keeps every noted default
# Packaging (DESTDIR set) does neither: the system's own hooks refresh the
# cache when the package is installed.
if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

set(applications "${CMAKE_INSTALL_PREFIX}/${PELORIX_DATADIR}/applications")
set(types application/zip application/vnd.rar application/x-rar application/x-rar-compressed)
find_program(PELORIX_GIO gio)

# The default application of a MIME type as GIO sees it, or "".
function(default_application type result)
  set(${result} "" PARENT_SCOPE)
  if(NOT PELORIX_GIO)
    return()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${PELORIX_GIO} mime ${type}
                  OUTPUT_VARIABLE answer ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND answer MATCHES "^Default application for [^\n]*: ([^\n]+\\.desktop)\n")
    set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

# Both steps run in the scope of one install script, so the noted defaults
# carry over in a variable.
if(PELORIX_MIME_STEP STREQUAL "before")
  set(PELORIX_NOTED_DEFAULTS "")
  foreach(type IN LISTS types)
    default_application(${type} current)
    if(current AND NOT current STREQUAL "pelorix.desktop")
      list(APPEND PELORIX_NOTED_DEFAULTS "${type}=${current}")
    endif()
  endforeach()
  return()
endif()

find_program(PELORIX_UPDATE_DESKTOP_DATABASE update-desktop-database)
if(NOT PELORIX_UPDATE_DESKTOP_DATABASE)
  message(STATUS "update-desktop-database not found: the MIME cache of ${applications} is not refreshed")
  return()
endif()
execute_process(COMMAND ${PELORIX_UPDATE_DESKTOP_DATABASE} -q "${applications}")

# A default that moved to Pelorix only because it is now listed first goes
# back, by naming it in the folder's own list of defaults; a default that
# list already names is never changed.
set(list "${applications}/mimeapps.list")
set(content "")
if(EXISTS "${list}")
  file(READ "${list}" content)
endif()
set(pinned "")
foreach(line IN LISTS PELORIX_NOTED_DEFAULTS)
  string(REGEX MATCH "^([^=]+)=(.+)$" pair "${line}")
  set(type "${CMAKE_MATCH_1}")
  set(previous "${CMAKE_MATCH_2}")
  default_application(${type} now)
  if(now STREQUAL "pelorix.desktop" AND NOT content MATCHES "(^|\n)${type}=")
    string(APPEND pinned "${type}=${previous}\n")
  endif()
endforeach()
if(pinned STREQUAL "")
  return()
endif()
if(content MATCHES "(^|\n)\\[Default Applications\\]\n")
  string(REPLACE "[Default Applications]\n" "[Default Applications]\n${pinned}" content "${content}")
else()
  if(NOT content STREQUAL "" AND NOT content MATCHES "\n$")
    string(APPEND content "\n")
  endif()
  string(APPEND content "[Default Applications]\n${pinned}")
endif()
file(WRITE "${list}" "${content}")
message(STATUS "Kept the default applications in ${list}")
