#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/build-source-package empties its FOLDER as root: it must take FOLDER
# from the working directory it is started in, and refuse, before it does
# anything else, a folder that holds what it did not make. A folder it
# accepts gets as far as the check for root, which this test makes fail by
# running the tool as a user that is not root; nothing is built.
#     tests/source_package_folder_test.sh TOOL
set -euo pipefail

tool=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy of the tool in a tree that any user can read: the checkout may not be.
mkdir -p "$work/tree/tools"
cp "$tool" "$work/tree/tools/build-source-package"
cp "$(dirname "$tool")/debian-chroot.sh" "$work/tree/tools/"
chmod 755 "$work/tree" "$work/tree/tools" "$work/tree/tools/build-source-package"
chmod 644 "$work/tree/tools/debian-chroot.sh"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || { echo "setpriv is not installed: cannot run the tool as a user"; exit 77; }
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi

failures=0
# check STATUS NAME EXPECTED-MESSAGE [ARGUMENT...]: runs the tool in
# $work/cwd and compares its status and its one line on standard error; the
# files there must stay.
check() {
    local expected_status=$1 name=$2 expected=$3 before after message status=0
    shift 3
    before=$(cd "$work/cwd" && find . -printf '%p %s\n' | LC_ALL=C sort)
    message=$(cd "$work/cwd" && timeout 20 "${as_user[@]}" "$work/tree/tools/build-source-package" \
        "$@" 2>&1 >/dev/null) || status=$?
    after=$(cd "$work/cwd" && find . -printf '%p %s\n' | LC_ALL=C sort)
    if [ "$status" -ne "$expected_status" ] || [ "$message" != "tools/build-source-package: $expected" ]; then
        printf 'FAIL %s: status %s, said\n  %s\nexpected\n  %s\n' "$name" "$status" "$message" \
            "tools/build-source-package: $expected"
        failures=$((failures + 1))
    elif [ "$before" != "$after" ]; then
        printf 'FAIL %s: the files changed\n%s\n' "$name" "$(diff <(echo "$before") <(echo "$after"))"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

# fresh: an empty working directory, world-readable, for each case.
fresh() {
    rm -rf "$work/cwd"
    mkdir -m 755 "$work/cwd"
}
accepted="makes chroots and mounts in them: run it as root"

fresh
check 1 "a folder that is not there" "$accepted" out
check 1 "no FOLDER: build-source-package/ in the working directory" "$accepted"

fresh
mkdir -m 755 "$work/cwd/out"
check 1 "an empty folder" "$accepted" out

fresh
mkdir -m 755 "$work/cwd/out"
touch "$work/cwd/out/.build-source-package" "$work/cwd/out/zamieniacz_1.0.0-1_amd64.deb" \
    "$work/cwd/out/notes.txt"
check 1 "a folder with this tool's stamp" "$accepted" out

fresh
mkdir -m 755 "$work/cwd/out"
for file in zamieniacz_1.0.0.orig.tar.gz zamieniacz_1.0.0-1.dsc zamieniacz_1.0.0-1.debian.tar.xz \
    zamieniacz_1.0.0-1_amd64.changes zamieniacz_1.0.0-1_amd64.buildinfo \
    zamieniacz_1.0.0-1_amd64.deb zamieniacz-dbgsym_1.0.0-1_amd64.deb build.log autopkgtest.log \
    autopkgtest-summary; do
    touch "$work/cwd/out/$file"
done
check 1 "a folder an earlier version filled, without a stamp" "$accepted" out

touch "$work/cwd/out/notes.txt"
check 1 "an earlier version's folder with a file of another kind" \
    "$work/cwd/out holds what this tool did not make (notes.txt): refusing to empty it; name another FOLDER" out
rm "$work/cwd/out/notes.txt"
mkdir "$work/cwd/out/autopkgtest"
check 1 "an earlier version's folder with a folder in it, named by its full path" \
    "$work/cwd/out holds what this tool did not make (autopkgtest): refusing to empty it; name another FOLDER" \
    "$work/cwd/out"

fresh
mkdir -m 755 "$work/cwd/sub" "$work/tree/sub"
echo kept >"$work/cwd/sub/a file"
check 1 "a relative FOLDER counted from the working directory, not the tool's tree" \
    "$work/cwd/sub holds what this tool did not make (a file): refusing to empty it; name another FOLDER" sub

fresh
mkdir -m 755 "$work/cwd/.git"
touch "$work/cwd/README.md" "$work/cwd/build.log"
check 1 ". with the checkout in it" \
    "$work/cwd holds what this tool did not make (.git README.md): refusing to empty it; name another FOLDER" .

fresh
echo kept >"$work/cwd/out"
check 1 "a file in FOLDER's place" "$work/cwd/out is not a folder: refusing to replace it" out
fresh
mkdir -m 755 "$work/cwd/elsewhere"
ln -s elsewhere "$work/cwd/out"
check 1 "a symbolic link in FOLDER's place" "$work/cwd/out is a symbolic link: refusing to replace it" out

fresh
check 2 "two FOLDERs" "takes one FOLDER at most" a b
check 2 "an unknown option" "unknown option: --mirror" --mirror x
check 2 "--suite without its NAME" "--suite needs a NAME" --suite
fresh
check 1 "--once with a FOLDER" "$accepted" --once --suite sid out

# --help and -h: the usage on standard output, status 0, nothing touched,
# whatever follows them.
for option in --help -h; do
    fresh
    status=0
    usage=$(cd "$work/cwd" && timeout 20 "${as_user[@]}" "$work/tree/tools/build-source-package" \
        "$option" --mirror x 2>&1) || status=$?
    if [ "$status" -ne 0 ] || [ "${usage%%$'\n'*}" != \
        "Usage: tools/build-source-package [--suite NAME] [--once] [FOLDER]" ] ||
        [ -n "$(ls -A "$work/cwd")" ]; then
        printf 'FAIL %s: status %s, said\n%s\n' "$option" "$status" "$usage"
        failures=$((failures + 1))
    fi
done

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
