# SPDX-License-Identifier: MIT
# The time of a Debian changelog entry, from its trailer's date in the one
# format Debian's changelogs use ("Tue, 22 Dec 2026 12:00:00 +0000"), worked
# out with CMake's own arithmetic: configuring needs no GNU date.

# Sets `epoch_variable` to the seconds since 1970-01-01 UTC and
# `date_variable` to the UTC date, YYYY-MM-DD, of `time`.
function(changelog_time time epoch_variable date_variable)
    set(date_pattern "^[A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(time_pattern "([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+])([0-9][0-9])([0-9][0-9])$")
    if(NOT time MATCHES "${date_pattern}${time_pattern}")
        message(FATAL_ERROR "not a changelog's date: '${time}'")
    endif()
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    foreach(field RANGE 1 9)
        set(field_${field} "${CMAKE_MATCH_${field}}")
    endforeach()
    # Without a zero in front: math() may take 08 for octal.
    foreach(field IN ITEMS 1 4 5 6 8 9)
        string(REGEX REPLACE "^0([0-9])$" "\\1" field_${field} "${field_${field}}")
    endforeach()
    list(FIND months "${field_2}" month_index)
    if(month_index LESS 0)
        message(FATAL_ERROR "not a month in a changelog's date: '${field_2}'")
    endif()
    set(day ${field_1})
    math(EXPR month "${month_index} + 1")
    set(year ${field_3})
    set(sign ${field_7})
    math(EXPR zone "${field_8} * 3600 + ${field_9} * 60")
    if(sign STREQUAL "-")
        math(EXPR zone "-${zone}")
    endif()
    set(hour ${field_4})
    set(minute ${field_5})
    set(second ${field_6})

    # Days since 1970 of a date in the proleptic Gregorian calendar, the year
    # counted from March so that the leap day comes last (Howard Hinnant's
    # days_from_civil).
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month_from_march "${month} + 9")
    else()
        math(EXPR month_from_march "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era
        "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    math(EXPR epoch "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second} - ${zone}")

    # And back: the UTC date of that second (civil_from_days).
    math(EXPR days "${epoch} / 86400 + 719468")
    math(EXPR era "${days} / 146097")
    math(EXPR day_of_era "${days} - ${era} * 146097")
    math(EXPR year_of_era "(${day_of_era} - ${day_of_era} / 1460 + ${day_of_era} / 36524 - ${day_of_era} / 146096) / 365")
    math(EXPR day_of_year "${day_of_era} - (365 * ${year_of_era} + ${year_of_era} / 4 - ${year_of_era} / 100)")
    math(EXPR month_from_march "(5 * ${day_of_year} + 2) / 153")
    math(EXPR day "${day_of_year} - (153 * ${month_from_march} + 2) / 5 + 1")
    math(EXPR year "${year_of_era} + ${era} * 400")
    if(month_from_march LESS 10)
        math(EXPR month "${month_from_march} + 3")
    else()
        math(EXPR month "${month_from_march} - 9")
        math(EXPR year "${year} + 1")
    endif()
    if(month LESS 10)
        set(month "0${month}")
    endif()
    if(day LESS 10)
        set(day "0${day}")
    endif()
    set(${epoch_variable} ${epoch} PARENT_SCOPE)
    set(${date_variable} "${year}-${month}-${day}" PARENT_SCOPE)
endfunction()
