# SPDX-License-Identifier: MIT
# The source tarball of a small repository: the files of the commit, every
# entry dated by the release's time; a tree with changes, committed or not
# yet added, is refused with the changes named, and so is a build without git.
#     cmake -DWORK=/tmp/folder -P tests/source_tarball_test.cmake
set(script ${CMAKE_CURRENT_LIST_DIR}/../packaging/source-tarball.cmake)
find_program(git NAMES git)
find_program(tar NAMES tar REQUIRED)
find_program(gzip NAMES gzip REQUIRED)
if(NOT git)
    message("git is not installed: the source tarball cannot be made, and is not tested")
    return()
endif()

file(REMOVE_RECURSE ${WORK})
set(repository ${WORK}/repository)
file(MAKE_DIRECTORY ${repository}/src)
file(WRITE ${repository}/src/kept.cpp "int main() {}\n")
file(WRITE ${repository}/.gitignore "build/\n")
set(ENV{GIT_CONFIG_GLOBAL} /dev/null)
set(ENV{GIT_CONFIG_NOSYSTEM} 1)
execute_process(COMMAND ${git} init -q WORKING_DIRECTORY ${repository} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${git} add . WORKING_DIRECTORY ${repository} COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${git} -c user.name=Tester -c user.email=tester@example.invalid commit -q -m first
    WORKING_DIRECTORY ${repository} COMMAND_ERROR_IS_FATAL ANY)

# Runs the script; `result` is its status, `messages` what it wrote.
function(make_tarball git_program result messages)
    execute_process(COMMAND ${CMAKE_COMMAND} -DGIT=${git_program} -DTAR=${tar} -DGZIP=${gzip}
            -DSOURCE_DIR=${repository} -DNAME=example-1.0 -DOUTPUT_DIR=${WORK}
            -DEPOCH=1000000000 -P ${script}
        RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_VARIABLE output)
    # CMake wraps a message's lines: its words, one blank between them.
    string(REGEX REPLACE "[ \n]+" " " words "${output}${errors}")
    set(${result} ${status} PARENT_SCOPE)
    set(${messages} "${words}" PARENT_SCOPE)
endfunction()

# A clean tree, with an ignored build folder beside it.
file(MAKE_DIRECTORY ${repository}/build)
file(WRITE ${repository}/build/object.o "")
make_tarball(${git} status messages)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "a clean tree was refused: ${messages}")
endif()
execute_process(COMMAND ${tar} -t -v -z -f ${WORK}/example-1.0.tar.gz --utc
    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
set(names)
foreach(entry IN LISTS entries)
    # 1000000000 is 2001-09-09 01:46:40 UTC; the commit is of today.
    if(NOT entry MATCHES "^[-d]rw[-x]r-[-x]r-[-x] root/root +[0-9]+ 2001-09-09 01:46 (.*)$")
        message(FATAL_ERROR "an entry not owned by root, or not of the release's time: ${entry}")
    endif()
    list(APPEND names ${CMAKE_MATCH_1})
endforeach()
set(expected example-1.0/ example-1.0/.gitignore example-1.0/src/ example-1.0/src/kept.cpp)
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "the tarball holds ${names}, not ${expected}")
endif()
file(READ ${WORK}/example-1.0.tar.gz.sha256 checksum_line)
file(SHA256 ${WORK}/example-1.0.tar.gz checksum)
if(NOT checksum_line STREQUAL "${checksum}  example-1.0.tar.gz\n")
    message(FATAL_ERROR "the checksum file says ${checksum_line}")
endif()

# Changes that are not committed: a changed file, a file not yet added.
foreach(change IN ITEMS changed untracked)
    file(REMOVE ${WORK}/example-1.0.tar.gz)
    if(change STREQUAL "changed")
        file(APPEND ${repository}/src/kept.cpp "// more\n")
        set(named "M src/kept.cpp")
    else()
        execute_process(COMMAND ${git} checkout -q -- src/kept.cpp WORKING_DIRECTORY ${repository})
        file(WRITE ${repository}/src/new.cpp "\n")
        set(named "?? src/new.cpp")
    endif()
    make_tarball(${git} status messages)
    string(FIND "${messages}" "${named}" named_at)
    if(status EQUAL 0 OR NOT messages MATCHES "are not committed" OR named_at LESS 0)
        message(FATAL_ERROR "a ${change} file was not refused by name: ${messages}")
    endif()
    if(EXISTS ${WORK}/example-1.0.tar.gz)
        message(FATAL_ERROR "a tarball was made of a tree with a ${change} file")
    endif()
endforeach()

make_tarball("" status messages)
if(status EQUAL 0 OR NOT messages MATCHES "Debian package git")
    message(FATAL_ERROR "a build without git was not told what to install: ${messages}")
endif()
file(REMOVE_RECURSE ${WORK})
