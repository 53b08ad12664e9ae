# SPDX-License-Identifier: MIT
# Run by CPack on each package it made, before it writes the checksum:
# Debian's strip-nondeterminism sets what CPack takes from the builder to
# fixed values. In the .deb, the ar members' modes (from the umask), owners
# and times; in the zip, the owner and group of every entry, and its times.
find_program(strip_nondeterminism strip-nondeterminism REQUIRED)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        set(type ar)
    elseif(package MATCHES "\\.zip$")
        set(type zip)
    else()
        continue()
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
            ${strip_nondeterminism} --normalizers=+${type} --type ${type}
            --timestamp $ENV{SOURCE_DATE_EPOCH} ${package}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
