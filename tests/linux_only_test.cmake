# SPDX-License-Identifier: MIT
# Every source that calls what only Linux has is one that HACKING.md lists
# among them, with what a port would touch there: a new such call in an
# unlisted file fails this.
#     cmake -DSOURCE_DIR=... -P tests/linux_only_test.cmake
set(linux_only "<pty\\.h>|<sys/personality\\.h>|<sys/prctl\\.h>|<sys/ptrace\\.h>|unshare\\(|/proc/|SIGRTMAX|TIOCSCTTY|<xlocale\\.h>")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.hpp ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.hpp
    ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/fuzz/*.cpp ${SOURCE_DIR}/fuzz/*.hpp)
file(READ ${SOURCE_DIR}/HACKING.md hacking)
set(failures 0)
set(found 0)
foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE_DIR}/${source} calls REGEX "${linux_only}")
    if(NOT calls)
        continue()
    endif()
    math(EXPR found "${found} + 1")
    string(FIND "${hacking}" "| `${source}` |" listed)
    if(listed EQUAL -1)
        message(SEND_ERROR "${source} calls what only Linux has, and HACKING.md does not list it: ${calls}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
# The grep itself still finds what it looks for.
if(found LESS 5)
    message(FATAL_ERROR "only ${found} sources found with Linux-only calls: the pattern no longer matches")
endif()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} sources with Linux-only calls are not listed in HACKING.md")
endif()
