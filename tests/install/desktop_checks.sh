#!/usr/bin/env bash
# The installed editor and tool on the desktop and in odd homes: the MIME package and desktop
# file through xdg-mime, a user's settings file from an older release, a home and a settings
# file that cannot be written, lock folders that cannot be written, and a second start that
# hands its file to the running editor. Called by installed_program_test.sh.
#
#   desktop_checks.sh PREFIX WORK SOURCE_DIR
set -euo pipefail
prefix=$1
work=$2
src=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$work/desktop"
cd "$work/desktop"
# The samples, where the user without rights can read them (a source tree may be in a home
# nobody else may enter).
samples=$work/desktop/samples
cp -r "$src/tests/data/filters" "$samples"
chmod -R a+rX "$samples"

# As a user without rights to what root made: nobody when the tests run as root.
if (($(id -u) == 0)); then
    drop=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    owner=65534:65534
else
    drop=()
    owner=$(id -u):$(id -g)
fi
unprivileged() { "${drop[@]}" "$@"; }
# Runs a command with a clean environment (HOME, the runtime folder, then the command), as
# the user running the tests (run_in) or as the user without rights (run_low).
run_as() {
    local -n before=$1
    local home=$2 runtime=$3
    shift 3
    "${before[@]}" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime" \
        QT_QPA_PLATFORM=offscreen timeout 120 "$@"
}
as_is=()
run_in() { run_as as_is "$@"; }
run_low() { run_as drop "$@"; }
chmod 755 "$work"

# ---- The MIME package and the desktop file -------------------------------------------------
# A copy of the installed share/ folders, so that the databases are built outside the tree.
xdg=$work/desktop/xdg
mkdir -p "$xdg/mime/packages" "$xdg/applications"
cp "$prefix/share/mime/packages/quiravo.xml" "$xdg/mime/packages/"
cp "$prefix/share/applications/quiravo.desktop" "$xdg/applications/"
update-mime-database "$xdg/mime" >/dev/null 2>&1
update-desktop-database "$xdg/applications"
declared=$(/usr/bin/python3 -c '
import sys, xml.etree.ElementTree as ET
ns = "{http://www.freedesktop.org/standards/shared-mime-info}"
print(";".join(t.get("type") for t in ET.parse(sys.argv[1]).getroot().iter(ns + "mime-type")) + ";")
' "$xdg/mime/packages/quiravo.xml")
listed=$(sed -n 's/^MimeType=//p' "$xdg/applications/quiravo.desktop")
[[ $listed == "$declared" ]] || fail "MimeType= lists $listed, the MIME package declares $declared"
[[ ";$listed" != *";text/plain;"* ]] || fail "the desktop file claims text/plain"
grep -q '^text/plain=.*quiravo' "$xdg/applications/mimeinfo.cache" && fail "Quiravo is offered for text/plain"

filetype() { XDG_DATA_DIRS=$xdg:/usr/share XDG_DATA_HOME=$work/desktop/none xdg-mime query filetype "$1"; }
# Sample files of each format by name, and the same contents without a telling name by magic.
while read -r file type; do
    [[ $(filetype "$samples/$file") == "$type" ]] || fail "$file: $(filetype "$samples/$file"), not $type"
done <<'TYPES'
opuntia.aln text/x-clustalw-alignment
PF00032_seed.sth text/x-stockholm-alignment
w_prot.msf text/x-msf-alignment
protalign.nxs text/x-nexus
dmb_prot.pir text/x-pir
globins-all.phy text/x-phylip
aligned.fa text/x-fasta
vif_mase.ig text/x-intelligenetics
uniprot_three.swiss text/x-swissprot
TYPES
mkdir magic
printf 'CLUSTAL W (1.83) multiple sequence alignment\n\nseq1  ACDE\nseq2  AC-E\n' >magic/clustal
printf '# STOCKHOLM 1.0\nseq1 ACDE\nseq2 AC-E\n//\n' >magic/stockholm
printf 'PileUp\n\n   MSF: 4  Type: P  Check: 1234  ..\n\n Name: seq1 Len: 4\n\n//\n\nseq1 ACDE\n' >magic/msf
printf '!!AA_MULTIPLE_ALIGNMENT 1.0\n\n   MSF: 4  Type: P  Check: 1234  ..\n' >magic/msf-gcg
printf '#NEXUS\nbegin data;\nend;\n' >magic/nexus
printf '>P1;seq1\nfirst\nACDE*\n' >magic/pir
while read -r file type; do
    [[ $(filetype "magic/$file") == "$type" ]] || fail "magic/$file: $(filetype "magic/$file"), not $type"
done <<'TYPES'
clustal text/x-clustalw-alignment
stockholm text/x-stockholm-alignment
msf text/x-msf-alignment
msf-gcg text/x-msf-alignment
nexus text/x-nexus
pir text/x-pir
TYPES
printf 'int main(void) { return 0; }\n' >plain.c
[[ $(filetype plain.c) == text/x-csrc ]] || fail "a C file is $(filetype plain.c)"
for type in ${declared//;/ }; do
    default=$(XDG_DATA_DIRS=$xdg XDG_DATA_HOME=$work/desktop/none xdg-mime query default "$type")
    [[ $default == quiravo.desktop ]] || fail "$type opens with '$default'"
done

# ---- A user's settings from before the Stockholm, PHYLIP and NEXUS filters -----------------
older=$src/tests/install/data/older-user-quiravo.ini
mkdir -p older-home/.config/quiravo older-run
chmod 700 older-run
cp "$older" older-home/.config/quiravo/quiravo.ini
older_cli() { run_in "$PWD/older-home" "$PWD/older-run" "$prefix/bin/quiravo-cli" "$@"; }
older_cli formats >older-formats.txt
for format in Stockholm PHYLIP NEXUS; do
    grep -q "$format files" older-formats.txt || { cat older-formats.txt; fail "an older settings file lacks $format"; }
done
for in in PF00032_seed.sth globins-all.phy protalign.nxs; do
    older_cli convert "$samples/$in" "older-$in.fa" 2>err.txt || { cat err.txt; fail "older settings: convert $in"; }
    grep -q '^>' "older-$in.fa" || fail "older settings: nothing read from $in"
done
cmp older-home/.config/quiravo/quiravo.ini "$older" || fail "reading changed the user's settings file"
# The editor opens a Stockholm file through them and records it, the user's own keys kept.
run_in "$PWD/older-home" "$PWD/older-run" env QV_STARTUP_PROBE=exit "$prefix/bin/quiravo" \
    "$samples/PF00032_seed.sth" /a >older-gui.txt 2>&1 || { cat older-gui.txt; fail "the editor with older settings"; }
ini=older-home/.config/quiravo/quiravo.ini
grep -qx "File1=$samples/PF00032_seed.sth" "$ini" || { cat "$ini"; fail "older settings: the Stockholm file was not opened"; }
grep -qx "Font=DejaVu Sans Mono,13,0,0" "$ini" || fail "older settings: the user's font was lost"
! grep -q "rdstk.so" "$ini" || fail "older settings: the shipped filters were copied into the user's file"

# ---- Homes and settings files that cannot be written ---------------------------------------
mkdir -p ro-run low && chown "$owner" ro-run low && chmod 700 ro-run
# notice FILE: the one line that says settings will not be kept, exactly once.
notice() {
    [[ $(grep -c 'settings will not be kept' "$1") == 1 ]] || { cat "$1"; fail "$1: not one notice"; }
}
# No home at all (nobody's /nonexistent): the shipped settings, and one notice.
nohome_cli() { run_low /nonexistent "$PWD/ro-run" "$prefix/bin/quiravo-cli" "$@"; }
nohome_cli convert "$samples/PF00032_seed.sth" low/nohome.aln 2>nohome-err.txt ||
    { cat nohome-err.txt; fail "no home: convert"; }
notice nohome-err.txt
grep -q '^quiravo-cli: settings will not be kept: cannot write /nonexistent/.config/quiravo/quiravo.ini: ' nohome-err.txt ||
    { cat nohome-err.txt; fail "no home: the notice names the file"; }
grep -q '^CLUSTAL' low/nohome.aln || fail "no home: nothing converted"
nohome_cli --no-such-option >/dev/null 2>&1 && fail "no home: a usage error succeeded"
run_low /nonexistent "$PWD/ro-run" env QV_STARTUP_PROBE=exit "$prefix/bin/quiravo" \
    "$samples/w_prot.msf" /a >nohome-gui.txt 2>nohome-gui-err.txt ||
    { cat nohome-gui.txt nohome-gui-err.txt; fail "no home: the editor did not start and stop"; }
notice nohome-gui-err.txt
grep -q "^open 2 $samples/w_prot.msf" nohome-gui.txt || fail "no home: the editor's file"

# A read-only settings file: never replaced, its mode kept, said once.
mkdir -p ro-home/.config/quiravo
cp "$older" ro-home/.config/quiravo/quiravo.ini
chown -R "$owner" ro-home
chmod 444 ro-home/.config/quiravo/quiravo.ini
before=$(stat -c '%i %a %u %g' ro-home/.config/quiravo/quiravo.ini)
run_low "$PWD/ro-home" "$PWD/ro-run" env QV_STARTUP_PROBE=exit "$prefix/bin/quiravo" \
    "$samples/w_prot.msf" /a >ro-gui.txt 2>ro-gui-err.txt || { cat ro-gui.txt ro-gui-err.txt; fail "read-only settings: the editor"; }
notice ro-gui-err.txt
grep -q 'the file is read-only' ro-gui-err.txt || { cat ro-gui-err.txt; fail "read-only settings: the reason"; }
cmp ro-home/.config/quiravo/quiravo.ini "$older" || fail "a read-only settings file was changed"
[[ $(stat -c '%i %a %u %g' ro-home/.config/quiravo/quiravo.ini) == "$before" ]] || fail "a read-only settings file was replaced"

# A writable settings file in a folder the user cannot write: written in place.
chmod 644 ro-home/.config/quiravo/quiravo.ini
chmod 555 ro-home/.config/quiravo
before=$(stat -c '%i %a %u %g' ro-home/.config/quiravo/quiravo.ini)
run_low "$PWD/ro-home" "$PWD/ro-run" env QV_STARTUP_PROBE=exit "$prefix/bin/quiravo" \
    "$samples/w_prot.msf" /a >inplace-gui.txt 2>inplace-err.txt || { cat inplace-err.txt; fail "folder not writable: the editor"; }
! grep -q 'settings will not be kept' inplace-err.txt || { cat inplace-err.txt; fail "folder not writable: settings not kept"; }
grep -qx "File1=$samples/w_prot.msf" ro-home/.config/quiravo/quiravo.ini || fail "folder not writable: not recorded"
[[ $(stat -c '%i %a %u %g' ro-home/.config/quiravo/quiravo.ini) == "$before" ]] || fail "folder not writable: the file was replaced"
chmod 755 ro-home/.config/quiravo

# ---- Lock folders that cannot be written ---------------------------------------------------
# lock_case NAME RUNTIME: the editor starts anyway and says why on standard error.
lock_case() {
    run_low "$PWD/older-home" "$2" env QV_STARTUP_PROBE=exit "$prefix/bin/quiravo" \
        >"lock-$1.txt" 2>"lock-$1-err.txt" || { cat "lock-$1-err.txt"; fail "lock $1: the editor did not start"; }
    grep -q '^frame-shown ' "lock-$1.txt" || fail "lock $1: no window"
    grep -q "^quiravo: could not create the lock $2/quiravo.lock: .*; starting anyway\$" "lock-$1-err.txt" ||
        { cat "lock-$1-err.txt"; fail "lock $1: not told"; }
}
chown -R "$owner" older-home
mkdir -p ro-lock && chmod 555 ro-lock && chown "$owner" ro-lock
lock_case read-only "$PWD/ro-lock"
# A full folder: a tiny tmpfs, filled; only where mounting is allowed.
mkdir -p full-lock
if mount -t tmpfs -o size=8k,mode=700,uid=${owner%:*},gid=${owner#*:} tmpfs full-lock 2>/dev/null; then
    trap 'umount "$work/desktop/full-lock" 2>/dev/null || true' EXIT
    unprivileged dd if=/dev/zero of=full-lock/fill bs=1k count=64 2>/dev/null || true
    lock_case full "$PWD/full-lock"
    grep -q 'No space left on device' lock-full-err.txt || { cat lock-full-err.txt; fail "lock full: the reason"; }
    umount full-lock
else
    echo "note: no tmpfs could be mounted here; the full lock folder is not tried"
fi

# ---- A second start hands its file to the running editor -----------------------------------
mkdir -p second-run && chmod 700 second-run
run_in "$PWD/older-home" "$PWD/second-run" env QV_STARTUP_PROBE=1 "$prefix/bin/quiravo" >first.txt 2>&1 &
first=$!
for _ in $(seq 100); do [[ -S second-run/quiravo.socket ]] && break; sleep 0.1; done
[[ -S second-run/quiravo.socket ]] || { cat first.txt; fail "the running editor does not listen"; }
run_in "$PWD/older-home" "$PWD/second-run" env QV_STARTUP_PROBE=exit "$prefix/bin/quiravo" \
    "$samples/protalign.nxs" /a >second.txt 2>&1 || { cat second.txt; fail "the second start failed"; }
! grep -q '^frame-shown' second.txt || fail "the second start opened a window"
for _ in $(seq 100); do grep -qx "File1=$samples/protalign.nxs" older-home/.config/quiravo/quiravo.ini && break; sleep 0.1; done
grep -qx "handed 2 $samples/protalign.nxs" first.txt || { cat first.txt; fail "the file was not handed over"; }
grep -qx "File1=$samples/protalign.nxs" older-home/.config/quiravo/quiravo.ini || fail "the running editor did not open the file"
kill "$first"
wait "$first" || true
echo "desktop checks passed"
