#!/usr/bin/env bash
# Release check: builds a minimal Debian 12 system in a folder, clones this repository into it
# and runs ./test.sh there as root in a chroot, so a package missing from packages.txt shows up.
# With --package DEB it installs that Debian package there instead (apt brings what it depends
# on) and runs the installed programs: the quick check that the package installs and works on
# a clean system.
#
#   scripts/clean-env-check.sh [--keep] [--dir DIR] [--mirror URL] [--rev REV] [--package DEB]
#
# Needs root, mmdebstrap and network access to a Debian mirror. QV_TEST_FUZZ, QV_FUZZ_SECONDS
# and QV_TEST_SANITIZE are passed on to ./test.sh. The folder is removed afterwards unless --keep.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
keep=0
dir=""
mirror=http://deb.debian.org/debian
security=http://deb.debian.org/debian-security
rev=HEAD
package=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --keep) keep=1 ;;
    --package) package=$(realpath "$2"); shift ;;
    --dir) dir=$2; shift ;;
    --mirror) mirror=$2; shift ;;
    --rev) rev=$2; shift ;;
    *) echo "usage: $0 [--keep] [--dir DIR] [--mirror URL] [--rev REV] [--package DEB]" >&2; exit 2 ;;
  esac
  shift
done
[[ $(id -u) -eq 0 ]] || { echo "$0: must run as root (mmdebstrap, mount, chroot)" >&2; exit 2; }
command -v mmdebstrap >/dev/null || { echo "$0: mmdebstrap is not installed" >&2; exit 2; }

commit=$(git -C "$repo" rev-parse --verify "$rev^{commit}")
[[ -n "$dir" ]] || dir=$(mktemp -d /var/tmp/quiravo-clean.XXXXXX)
dir=$(realpath "$dir")
[[ -z "$(ls -A "$dir" 2>/dev/null)" ]] || { echo "$0: $dir is not empty" >&2; exit 2; }

mounted() { awk -v d="$dir/" 'index($2 "/", d) == 1 { print $2 }' /proc/self/mounts; }
cleanup() {
  local m
  # Deepest mounts first; a lazy unmount lets go of anything a test left running.
  for m in $(mounted | sort -r); do umount -l "$m" 2>/dev/null || true; done
  if [[ -n "$(mounted)" ]]; then
    echo "clean-env-check: mounts remain under $dir; not removing it" >&2
  elif [[ $keep -eq 0 ]]; then
    rm -rf --one-file-system "$dir"
  else
    echo "clean-env-check: kept $dir"
  fi
}
trap cleanup EXIT
# Stopped by a signal: leave through the EXIT trap, so the mounts are undone (bash acts on the
# signal once the running chroot command has ended).
trap 'exit 130' INT TERM HUP

stamp() { date -u '+%Y-%m-%d %H:%M:%S UTC'; }
start=$(date +%s)
echo "clean-env-check: start $(stamp), commit $commit, folder $dir"

# minbase: essential packages and apt only, less than any real installation has.
mmdebstrap --variant=minbase --mode=root bookworm "$dir" \
  "deb $mirror bookworm main" \
  "deb $mirror bookworm-updates main" \
  "deb $security bookworm-security main"
echo "clean-env-check: base system ready $(stamp)"

if [[ -n $package ]]; then
  # The package alone, and a sample of each format to open with it.
  cp "$package" "$dir/root/"
  mkdir -p "$dir/root/samples"
  cp "$repo"/tests/data/filters/* "$dir/root/samples/"
else
  # A fresh clone of the committed tree, as a new developer would get it.
  git clone -q --no-hardlinks "$repo" "$dir/root/quiravo"
  git -C "$dir/root/quiravo" checkout -q --detach "$commit"
fi

cp /etc/resolv.conf "$dir/etc/resolv.conf"
mount -t proc proc "$dir/proc"
mount --rbind /dev "$dir/dev" && mount --make-rslave "$dir/dev"
mount --rbind /sys "$dir/sys" && mount --make-rslave "$dir/sys"
mount -t tmpfs tmpfs "$dir/tmp"

set +e
chroot "$dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  ${QV_TEST_FUZZ:+QV_TEST_FUZZ=$QV_TEST_FUZZ} \
  ${QV_FUZZ_SECONDS:+QV_FUZZ_SECONDS=$QV_FUZZ_SECONDS} \
  ${QV_TEST_SANITIZE:+QV_TEST_SANITIZE=$QV_TEST_SANITIZE} \
  QV_PACKAGE="${package:+/root/$(basename "$package")}" \
  /bin/bash -c 'if [[ -n $QV_PACKAGE ]]; then
      set -eux
      apt-get update -q
      apt-get install -y -q "$QV_PACKAGE"
      quiravo --version
      quiravo --help >/dev/null
      quiravo-cli libraries
      for f in /root/samples/*; do quiravo-cli convert "$f" "/tmp/$(basename "$f").aln"; done
      QT_QPA_PLATFORM=offscreen QV_STARTUP_PROBE=exit quiravo /root/samples/w_prot.msf /a
      test -f /usr/share/mime/packages/quiravo.xml
    else
      cd /root/quiravo && ./test.sh
    fi'
rc=$?
set -e
end=$(date +%s)
what=./test.sh
[[ -z $package ]] || what="the package check"
echo "clean-env-check: end $(stamp), $what exit status $rc, $(( (end - start) / 60 )) min $(( (end - start) % 60 )) s in all"
exit $rc
