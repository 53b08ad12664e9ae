# SPDX-License-Identifier: MIT
# The release's date and time, from the top entry of the changelog, as
# Debian's tools take them: the date of the manual pages, and every time
# stamp in the packages and the source tarball unless the builder sets
# SOURCE_DATE_EPOCH.
set(changelog ${PROJECT_SOURCE_DIR}/packaging/deb/changelog)
file(STRINGS ${changelog} changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^zamieniacz \\(${PROJECT_VERSION}\\) ")
    # A new version needs its entry in the changelog first.
    message(FATAL_ERROR "packaging/deb/changelog does not start with version ${PROJECT_VERSION}")
endif()
file(STRINGS ${changelog} changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- [^>]*>  " "" changelog_time "${changelog_trailer}")
include(${PROJECT_SOURCE_DIR}/cmake/ChangelogTime.cmake)
changelog_time("${changelog_time}" release_epoch ZAMIENIACZ_RELEASE_DATE)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(source_date_epoch $ENV{SOURCE_DATE_EPOCH})
else()
    set(source_date_epoch ${release_epoch})
endif()
