# SPDX-License-Identifier: MIT
# The source tarball: exactly the files of the commit, under one top folder,
# sorted, owned by root, with the modes git keeps (0644 and 0755) whatever
# the checkout's umask, every entry dated by the release (the changelog's
# time, as the packages are). A tree with changes that are not committed is
# refused: the tarball would not hold what was built from it.
#     cmake -DGIT=git -DTAR=tar -DGZIP=gzip -DSOURCE_DIR=. -DNAME=zamieniacz-1.2.0
#           -DOUTPUT_DIR=build-source -DEPOCH=1797940800 -P source-tarball.cmake
if(NOT GIT)
    message(FATAL_ERROR "the source tarball is made from the git repository, and git is not "
        "installed: it comes with the Debian package git")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --is-inside-work-tree
    RESULT_VARIABLE not_a_checkout OUTPUT_QUIET ERROR_QUIET)
if(not_a_checkout)
    message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout: the source tarball holds the "
        "files of a commit")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} status --porcelain
    OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
if(changes)
    message(FATAL_ERROR "the source tarball holds the files of the commit, and these changes "
        "are not committed; commit or stash them first:\n${changes}")
endif()

# git archive dates every entry by the commit: its files are unpacked with
# their modes and packed again with the release's time.
set(work ${OUTPUT_DIR}/${NAME}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
execute_process(
    COMMAND ${GIT} -C ${SOURCE_DIR} -c tar.umask=022 archive --format=tar --prefix=${NAME}/ HEAD
    COMMAND ${TAR} -x -p -f - -C ${work}
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${TAR} -c -f ${OUTPUT_DIR}/${NAME}.tar -C ${work} --format=gnu --sort=name
        --mtime=@${EPOCH} --owner=root:0 --group=root:0 ${NAME}
    COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${work})
execute_process(COMMAND ${GZIP} -9nf ${OUTPUT_DIR}/${NAME}.tar COMMAND_ERROR_IS_FATAL ANY)
set(FILE ${OUTPUT_DIR}/${NAME}.tar.gz)
include(${CMAKE_CURRENT_LIST_DIR}/write-checksum.cmake)
