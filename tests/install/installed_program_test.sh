#!/usr/bin/env bash
# An installed Quiravo as a new user meets it: either `cmake --install` into a prefix that is
# then moved elsewhere (the layout is relocatable), or the Debian package built by CPack and
# unpacked with dpkg-deb. The installed programs run from another directory with a fresh HOME
# and must find their plug-ins, help pages and settings, and write nothing beside themselves.
# Then the desktop around it: the MIME package and desktop file as xdg-mime sees them, a user's
# older settings file, a home that cannot be written, a read-only settings file, lock folders
# that cannot be written, and a second start that hands its file to the running editor.
#
#   installed_program_test.sh install|package BUILD_DIR SOURCE_DIR
# QV_BUILT_PLUGINS names the reader and writer libraries of the build (CTest sets it).
set -euo pipefail
built=${QV_BUILT_PLUGINS:?the reader and writer libraries of the build, as CTest sets them}
mode=$1
build=$(realpath "$2")
src=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/quiravo-installed.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

case $mode in
install)
    cmake --install "$build" --prefix "$work/first" >"$work/install.log"
    mv "$work/first" "$work/moved"
    prefix=$work/moved
    ;;
package)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" ||
        { cat "$work/cpack.log"; fail "cpack"; }
    deb=$(ls "$work"/pkg/quiravo_*.deb)
    dpkg-deb -x "$deb" "$work/root"
    prefix=$work/root/usr
    # Run-time libraries from dpkg-shlibdeps; Clustal Omega only recommended.
    depends=$(dpkg-deb -f "$deb" Depends)
    for pkg in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 libpcre2-8-0 libc6 libstdc++6; do
        [[ ", $depends," == *", $pkg "* || ", $depends," == *", $pkg,"* ]] || fail "Depends lacks $pkg: $depends"
    done
    [[ $depends != *clustalo* ]] || fail "clustalo belongs in Recommends: $depends"
    # The aligners the settings can choose, and the font the shipped settings name.
    font=$(sed -n 's/^Font=\([^,]*\),.*/\1/p' "$src/resources/quiravo.ini")
    font_package=$(dpkg -S "$(fc-match -f '%{file}' "$font")" | cut -d: -f1)
    [[ $(dpkg-deb -f "$deb" Recommends) == "clustalo, $font_package" ]] ||
        fail "Recommends: $(dpkg-deb -f "$deb" Recommends), not clustalo and $font_package ($font)"
    [[ $(dpkg-deb -f "$deb" Suggests) == "mafft, muscle, kalign" ]] || fail "Suggests: $(dpkg-deb -f "$deb" Suggests)"
    # The package text names every format.
    text=$(dpkg-deb -f "$deb" Description)
    for format in CLUSTAL GCG/MSF Pearson/FASTA NBRF/PIR SWISS-PROT IntelliGenetics Stockholm PHYLIP NEXUS; do
        [[ $text == *"$format"* ]] || fail "the package text lacks $format"
    done
    # Plug-ins in a private folder need no ldconfig: no maintainer scripts at all.
    [[ -z $(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'post|pre') ]] ||
        fail "maintainer scripts: $(dpkg-deb --ctrl-tarfile "$deb" | tar -t)"
    # No error and no warning but the one every first upload has; and the hardening flags.
    lintian --display-level '>=info' "$deb" >"$work/lintian.log" 2>&1 || true
    problems=$(grep -E '^[EW]:' "$work/lintian.log" | grep -v ' initial-upload-closes-no-bugs ' || true)
    [[ -z $problems ]] || { cat "$work/lintian.log"; fail "lintian: $problems"; }
    hardening=$(grep -E 'hardening-no-(relro|bindnow|fortify-functions|pie)' "$work/lintian.log" || true)
    [[ -z $hardening ]] || fail "not hardened: $hardening"
    echo "lintian:"
    cat "$work/lintian.log"
    ;;
*)
    fail "mode must be install or package"
    ;;
esac
prefix=$(realpath "$prefix")
lib=$prefix/lib/quiravo
data=$prefix/share/quiravo

# The layout.
for f in bin/quiravo bin/quiravo-cli; do
    [[ -x $prefix/$f ]] || fail "missing $f"
done
for so in $built simscore clustalv regexp filterui clioutput; do
    [[ -f $lib/$so.so ]] || fail "missing lib/quiravo/$so.so"
done
[[ -z $(find "$lib" -name 'qvt_*' -o -name 'qvr_*') ]] || fail "test modules were installed"
for f in quiravo.ini help/index.html help/simscore/index.html samples/globins.msf; do
    [[ -f $data/$f ]] || fail "missing share/quiravo/$f"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/quiravo.png
    [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "icon $icon"
done
[[ -f $prefix/share/icons/hicolor/scalable/apps/quiravo.svg ]] || fail "scalable icon"
for page in quiravo quiravo-cli; do
    gzip -t "$prefix/share/man/man1/$page.1.gz" || fail "manual page $page"
    # Every format the program reads is named in its manual page.
    text=$(zcat "$prefix/share/man/man1/$page.1.gz")
    for format in CLUSTAL GCG/MSF Pearson/FASTA NBRF/PIR SWISS-PROT IntelliGenetics Stockholm PHYLIP NEXUS; do
        [[ $text == *"$format"* ]] || fail "manual page $page lacks $format"
    done
done
desktop-file-validate "$prefix/share/applications/quiravo.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.quiravo.quiravo.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate"
# The software centre's text and the desktop keywords name every format.
for format in CLUSTAL GCG/MSF Pearson/FASTA NBRF/PIR SWISS-PROT IntelliGenetics Stockholm PHYLIP NEXUS; do
    grep -q "<li>$format " "$prefix/share/metainfo/org.quiravo.quiravo.metainfo.xml" || fail "metainfo lacks $format"
done
keywords=";$(sed -n 's/^Keywords=//p' "$prefix/share/applications/quiravo.desktop")"
for word in CLUSTAL GCG MSF Pearson FASTA NBRF PIR SWISS-PROT IntelliGenetics Stockholm PHYLIP NEXUS; do
    [[ $keywords == *";$word;"* ]] || fail "desktop keywords lack $word"
done

# From here on nothing may be written into the installed tree.
touch "$work/installed"
sleep 1
mkdir -p "$work/elsewhere" "$work/cli-home" "$work/gui-home" "$work/run"
chmod 700 "$work/run"
cd "$work/elsewhere"
as_user() {  # HOME, then the command
    local home=$1
    shift
    env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/run" \
        QT_QPA_PLATFORM=offscreen timeout 300 "$@"
}
cli() { as_user "$work/cli-home" "$prefix/bin/quiravo-cli" "$@"; }

# Every library the shipped settings name is found in the library folder.
cli libraries >libraries.txt || { cat libraries.txt; fail "a library is missing"; }
for so in $built simscore clustalv; do
    grep -q "	$so.so	$lib/$so.so\$" libraries.txt || { cat libraries.txt; fail "$so.so not found in $lib"; }
done
[[ ! -e $work/cli-home/.config/quiravo/quiravo.ini ]] ||
    fail "a run that changes no setting made a settings file"
cli --no-such-option >/dev/null 2>&1 && fail "a usage error succeeded"
[[ ! -e $work/cli-home/.config ]] || fail "a usage error made a settings file"

cli formats >formats.txt
imports=$(sed -n '/^import:/,/^export:/p' formats.txt | grep -c '^  ')
exports=$(sed -n '/^export:/,$p' formats.txt | grep -c '^  ')
((imports >= 6 && exports >= 3)) || { cat formats.txt; fail "formats: $imports import, $exports export types"; }

# Each reader's file into each writer's format, read back by the installed tool.
convert() {
    cli convert "$@" 2>err.txt || { cat err.txt; fail "convert $*"; }
    # A writer's one line on the names it had to change is the only message allowed.
    ! grep -v ': written with changes: names changed: ' err.txt || fail "messages from convert $*"
}
for in in aligned.fa dmb_prot.pir opuntia.aln uniprot_three.swiss vif_mase.ig w_prot.msf; do
    convert "$src/tests/data/filters/$in" "$in.fa"
    count=$(grep -c '^>' "$in.fa")
    for out in msf aln; do
        convert "$src/tests/data/filters/$in" "$in.$out"
        convert "$in.$out" back.fa
        [[ $(grep -c '^>' back.fa) == "$count" ]] || fail "$in.$out: sequences lost"
    done
done

# A conversion loads no Qt; print loads it through clioutput.so, found in the library folder.
mkdir loader
as_user "$work/cli-home" env LD_DEBUG=files LD_DEBUG_OUTPUT="$PWD/loader/ld" \
    "$prefix/bin/quiravo-cli" convert "$data/samples/globins.msf" globins.aln 2>err.txt ||
    { cat err.txt; fail "convert globins.msf"; }
grep -q "file=[^ ]*/lib/quiravo/rdmsf.so" loader/ld.* || fail "the loader's record lacks the import filter"
! grep -q 'file=libQt6' loader/ld.* || fail "a conversion loaded Qt: $(grep -ho 'file=libQt6[^ ]*' loader/ld.* | sort -u)"
cli print "$data/samples/globins.msf" globins.pdf
# Through a file: with pipefail, grep -q ending the pipe early would fail pdftotext with SIGPIPE.
pdftotext globins.pdf globins.txt
grep -q "Quiravo - $data/samples/globins.msf" globins.txt || fail "print: no title line"
cli align "$src/tests/data/filters/aligned.fa" aligned.aln || fail "align through clustalv.so"
cli score "$data/samples/globins.msf" >score.txt
[[ -s score.txt ]] || fail "score printed nothing"

# The editor, offscreen: its first start makes the user's settings, finds the help pages and
# opens a file through the installed import filter (a missing filter would stop it at a
# message box until the timeout).
as_user "$work/gui-home" env QV_STARTUP_PROBE=exit "$prefix/bin/quiravo" "$data/samples/globins.msf" /a \
    >gui.txt 2>gui-err.txt || { cat gui.txt gui-err.txt; fail "the editor did not start and stop"; }
settings=$work/gui-home/.config/quiravo/quiravo.ini
grep -qx "settings $settings" gui.txt || { cat gui.txt; fail "the editor's settings file"; }
grep -qx "help $data/help" gui.txt || { cat gui.txt; fail "the editor's help folder"; }
grep -qx "File1=$data/samples/globins.msf" "$settings" || { cat "$settings"; fail "the sample was not opened"; }

bash "$src/tests/install/desktop_checks.sh" "$prefix" "$work" "$src"

changed=$(find "$prefix" -newer "$work/installed")
[[ -z $changed ]] || fail "written into the installed tree: $changed"
echo "installed program ($mode) works from $prefix"
