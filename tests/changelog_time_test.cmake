# SPDX-License-Identifier: MIT
# The changelog's time worked out without GNU date: a table of trailer
# dates with the seconds and the UTC date GNU date gives for them.
#     cmake -P tests/changelog_time_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ChangelogTime.cmake)

set(cases
    "Tue, 22 Dec 2026 12:00:00 +0000|1797940800|2026-12-22"
    "Thu, 01 Jan 1970 00:00:00 +0000|0|1970-01-01"
    "Thu, 29 Feb 2024 23:59:59 +0000|1709251199|2024-02-29"
    "Fri, 01 Mar 2024 00:30:00 +0100|1709249400|2024-02-29"
    "Sun, 31 Dec 2000 23:00:00 -0230|978312600|2001-01-01"
    "Mon, 8 Sep 2025 08:09:07 +0200|1757311747|2025-09-08"
    "Wed, 01 Mar 2100 00:00:00 +0000|4107542400|2100-03-01")
set(failures 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 time)
    list(GET fields 1 expected_epoch)
    list(GET fields 2 expected_date)
    changelog_time("${time}" epoch date)
    if(NOT epoch STREQUAL expected_epoch OR NOT date STREQUAL expected_date)
        message(SEND_ERROR "${time}: ${epoch} ${date}, not ${expected_epoch} ${expected_date}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} of the changelog times are wrong")
endif()
