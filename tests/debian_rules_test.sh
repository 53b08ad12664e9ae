#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# debian/rules builds the tests unless the nocheck profile or the nocheck
# build option says not to: the CMake option it gives, which comes after
# debhelper's and wins, for each way of asking.
#     tests/debian_rules_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

failures=0
# check EXPECTED PROFILES OPTIONS
check() {
    local given
    given=$(env -u DEB_BUILD_PROFILES -u DEB_BUILD_OPTIONS DEB_BUILD_PROFILES="$2" DEB_BUILD_OPTIONS="$3" \
        make -s -n -f debian/rules override_dh_auto_configure | grep -o -- '-DBUILD_TESTING=[A-Z]*')
    if [ "$given" != "-DBUILD_TESTING=$1" ]; then
        echo "FAIL profiles '$2', options '$3': $given, expected -DBUILD_TESTING=$1"
        failures=$((failures + 1))
    fi
}
check ON "" ""
check ON "" "parallel=2 terse"
check OFF "nocheck" ""
check OFF "" "nocheck"
check OFF "" "parallel=2 nocheck"
check OFF "noudeb nocheck" "nocheck"
[ "$failures" -eq 0 ] || exit 1
