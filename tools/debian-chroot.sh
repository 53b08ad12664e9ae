# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Fresh Debian chroots from this machine's own archive set-up, for the tools
# that build or test in one (tools/build-source-package, tools/follow-readme).
# Sourced; the script defines fail MESSAGE and keeps the mounts it must
# undo in the array `mounted` (unmount_chroots, in its trap on EXIT).

# read_host_archive SUITE: sets archive, archive_keyring, security,
# security_keyring, suites and apt_settings for SUITE, and exports the
# proxies debootstrap takes from the environment.
read_host_archive() {
    local suite=$1 targets archive_entry security_entry default_keyring scheme variable proxy
    # The Debian archive as this machine's APT is set up: the address of the
    # entry it takes the suite from (or else any Debian entry: one archive holds
    # every suite) and of its security archive, each with the keyring its
    # entry names. The fields in $(...) are apt-get's, not the shell's.
    # shellcheck disable=SC2016
    targets=$(apt-get indextargets --format '$(LABEL) $(RELEASE) $(REPO_URI) $(SOURCESENTRY)' | sort -u)
    # entry LABEL: the URI and sources entry of the suite's line, or the first.
    entry() {
        awk -v label="$1" -v suite="$suite" '
            $1 == label && $2 == suite { print $3, $4; found = 1; exit }
            $1 == label && first == "" { first = $3 " " $4 }
            END { if (!found && first != "") print first }' <<<"$targets"
    }
    read -r archive archive_entry < <(entry Debian) || true
    read -r security security_entry < <(entry Debian-Security) || true
    default_keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    archive_keyring=$default_keyring
    if [ -n "${MIRROR:-}" ]; then
        archive=$MIRROR
    elif [ -n "${archive:-}" ]; then
        archive_keyring=$(keyring_of "$archive_entry")
        archive_keyring=${archive_keyring:-$default_keyring}
    fi
    [ -n "${archive:-}" ] || fail "this machine's APT takes nothing from a Debian archive: name one with MIRROR"
    security_keyring=$default_keyring
    if [ -n "${security:-}" ]; then
        security_keyring=$(keyring_of "$security_entry")
        security_keyring=${security_keyring:-$default_keyring}
    fi
    # sid has neither -updates nor -security; every release has both.
    suites=$suite
    if [ "$suite" != sid ]; then
        suites="$suite $suite-updates"
        [ -n "${security:-}" ] ||
            echo "tools/$(basename "$0"): this machine's APT has no Debian security archive:" \
                "the chroots get no $suite-security" >&2
    else
        security=
    fi
    # The host's proxies and its rules for the archive's dates (an archive
    # mirrored at one time has Release files past their Valid-Until), for APT
    # in the chroots; debootstrap reads its proxy from the environment.
    apt_settings=$(apt-config dump |
        grep -E '^Acquire::((https?|ftp)::Proxy|Check-Valid-Until|Check-Date)[ :]' || true)
    for scheme in http https; do
        variable=${scheme}_proxy
        proxy=$(apt-config shell value "Acquire::$scheme::Proxy" | sed -n "s/^value='\(.*\)'$/\1/p")
        if [ -z "${!variable:-}" ] && [ -n "$proxy" ] && [ "$proxy" != DIRECT ]; then
            export "$variable=$proxy"
        fi
    done
}

# The keyring of one APT entry, FILE:N as apt-get names it: the Signed-By of
# the Nth stanza of a .sources file, the signed-by option of line N of a
# .list file; nothing where the entry names none or holds the key itself.
keyring_of() {
    local file=${1%:*} number=${1##*:}
    case $file in
        *.sources) awk -v wanted="$number" '
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { if (fields) { stanza++; fields = 0 }; next }
            { if (!fields) fields = 1 }
            stanza + 1 == wanted && tolower($1) == "signed-by:" && $2 ~ /^\// { print $2; exit }
            ' "$file" ;;
        *) sed -n "${number}p" "$file" | sed -n 's/^[^[]*\[[^]]*signed-by=\([^] ]*\).*/\1/p' ;;
    esac
}

# bootstrap_chroot SUITE ROOT: a minbase chroot of SUITE at ROOT, its APT
# set up as this machine's (read_host_archive first), with the updates and
# security fixes installed, as a buildd's chroot has them, and a user
# `builder`; its log beside it, shown when it fails.
bootstrap_chroot() {
    local suite=$1 root=$2 keyring
    local keyring_option=()
    [ ! -f "$archive_keyring" ] || keyring_option=(--keyring="$archive_keyring")
    debootstrap --variant=minbase "${keyring_option[@]}" "$suite" "$root" "$archive" >"$root.log" 2>&1 ||
        { cat "$root.log" >&2; fail "debootstrap failed"; }
    # A keyring the suite's own debian-archive-keyring does not install is
    # the host's, copied in at its path.
    for keyring in "$archive_keyring" ${security:+"$security_keyring"}; do
        if [ ! -e "$root$keyring" ]; then
            [ -f "$keyring" ] || fail "this machine has no keyring $keyring for its archive"
            install -D -m 644 "$keyring" "$root$keyring"
        fi
    done
    rm -f "$root/etc/apt/sources.list"
    {
        printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
            "$archive" "$suites" "$archive_keyring"
        if [ -n "$security" ]; then
            printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\nSigned-By: %s\n' \
                "$security" "$suite" "$security_keyring"
        fi
    } >"$root/etc/apt/sources.list.d/debian.sources"
    [ -z "$apt_settings" ] || printf '%s\n' "$apt_settings" >"$root/etc/apt/apt.conf.d/00host"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    chroot "$root" useradd --create-home --user-group builder
    { chroot "$root" apt-get update -q &&
        chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get dist-upgrade -y -q; } >>"$root.log" 2>&1 ||
        { cat "$root.log" >&2; fail "the $suite chroot cannot be updated"; }
}

# mount_in_chroot ROOT: /proc and pseudo-terminals of its own (the tests
# run the program on them).
mount_in_chroot() {
    local root=$1
    mount -t proc proc "$root/proc" || fail "cannot mount /proc in $root"
    mounted=("$root/proc" "${mounted[@]}")
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$root/dev/pts" ||
        fail "cannot mount pseudo-terminals in $root"
    mounted=("$root/dev/pts" "${mounted[@]}")
}

unmount_chroots() {
    local point
    for point in "${mounted[@]}"; do
        umount -l "$point" 2>/dev/null || true
    done
}
