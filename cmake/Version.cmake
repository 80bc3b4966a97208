# SPDX-License-Identifier: MIT
# The program's version and the day it was released, written here and nowhere else: the
# project takes its version from them, the release archive and a build without
# SOURCE_DATE_EPOCH their date. The top entry of debian/changelog repeats the version with a
# Debian revision after it, and the packaging test holds the two together.
set(TIVERON_VERSION 1.0.0.0)
set(TIVERON_RELEASE_DATE 2026-12-22)

# The release's moment, the start of its day in UTC, as seconds since 1970 (the days are
# counted by the civil calendar's rule, from 1 March of year 0).
function(tiveron_release_epoch date result)
    if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "The release date \"${date}\" is not written as YYYY-MM-DD")
    endif()
    set(year "${CMAKE_MATCH_1}")
    set(month "${CMAKE_MATCH_2}")
    set(day "${CMAKE_MATCH_3}")
    # Leading zeros would read as octal.
    foreach(part year month day)
        string(REGEX REPLACE "^0+(.)" "\\1" ${part} "${${part}}")
    endforeach()
    if(month GREATER 2)
        math(EXPR shifted_month "${month} - 3")
    else()
        math(EXPR shifted_month "${month} + 9")
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
                    + (153 * ${shifted_month} + 2) / 5 + ${day} - 1 - 719468")
    math(EXPR epoch "${days} * 86400")
    # A day that the month does not have (2026-02-30) comes out as another date.
    set(given "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
    string(TIMESTAMP again "%Y-%m-%d" UTC)
    if(given STREQUAL "")
        unset(ENV{SOURCE_DATE_EPOCH})
    else()
        set(ENV{SOURCE_DATE_EPOCH} "${given}")
    endif()
    if(NOT again STREQUAL date)
        message(FATAL_ERROR "The release date \"${date}\" is not a day of the calendar")
    endif()
    set(${result} "${epoch}" PARENT_SCOPE)
endfunction()
tiveron_release_epoch("${TIVERON_RELEASE_DATE}" TIVERON_RELEASE_EPOCH)

# `cmake -P cmake/Version.cmake` prints the version, the date and the moment, for the
# release script.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${TIVERON_VERSION} ${TIVERON_RELEASE_DATE} ${TIVERON_RELEASE_EPOCH}")
endif()
