#!/usr/bin/env bash
# The Debian package end to end: built with CPack in a tree of its own beside the build tree
# (no tests, no benchmarks, Debian's hardening flags), checked by lintian, unpacked into a
# scratch root, checked file by file (hardening and the libraries it needs among them), and
# the installed program started in its own X server until the theme chooser shows, then
# closed through its frame.
source "$(dirname "$0")/lib.sh"
BUILD=$1
SOURCE=$(cd "$HERE/../.." && pwd)
APP_ID=it.gravicchio.gravicchio

# Nothing of the user's: lib.sh gives home, configuration, caches and runtime files of $WORK.
export CUPS_SERVER=/nonexistent/gravicchio-e2e-cups.sock

# A build tree compiled with Debian's flags (./run.sh's) holds the very program and module the
# package's own tree would compile: the package is made from it, and the package's tree is only
# configured, to check what it would build and with which flags. Any other tree builds the
# package's tree whole.
TREE="$BUILD/deb"
if grep -qx 'GRAVICCHIO_DEBIAN_FLAGS:BOOL=ON' "$BUILD/CMakeCache.txt"; then
    echo "-- building the package from the build tree"
    { cmake --build "$BUILD" --target deb-tree && cmake --build "$BUILD" --target package; } >"$WORK/package.log" 2>&1 || {
        cat "$WORK/package.log"
        fail "the package target failed"
    }
    ninja -C "$TREE" -n all >"$WORK/dry.log" 2>&1 || {
        cat "$WORK/dry.log"
        fail "the package's tree cannot be built"
    }
    ninja -C "$TREE" -t targets all >"$WORK/targets.txt" || fail "ninja lists no targets in the package's tree"
    grep -q '^app/gravicchio:' "$WORK/targets.txt" || fail "the package's tree does not build the program"
    ! grep -E '(^|/)(tst_[a-z_]+|bench_[a-z_]+|failure_probe):' "$WORK/targets.txt" ||
        fail "the package's tree would build tests or benchmarks"
    # The flags: the same hardening in the package's tree as in the tree the package came from.
    for tree in "$TREE" "$BUILD"; do
        ninja -C "$tree" -t commands app/gravicchio >"$WORK/commands.txt" || fail "no commands for the program in $tree"
        for flag in -fstack-protector-strong -D_FORTIFY_SOURCE= -Wl,-z,relro -Wl,-z,now -ffile-prefix-map=; do
            grep -q -e "$flag" "$WORK/commands.txt" || fail "$tree builds the program without $flag"
        done
    done
else
    echo "-- building the package in its own tree"
    cmake --build "$BUILD" --target deb >"$WORK/package.log" 2>&1 || {
        cat "$WORK/package.log"
        fail "the package target failed"
    }
fi
DEB=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$WORK/package.log")
[ -n "$DEB" ] && [ -f "$DEB" ] || fail "CPack named no package: $(cat "$WORK/package.log")"
echo "$DEB"

echo "-- control fields"
field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = gravicchio ] || fail "package name $(field Package)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
VERSION=$(field Version)
[ "$VERSION" = "$(sed -n '1s/^gravicchio (\(.*\)).*/\1/p' "$SOURCE/packaging/debian/changelog")" ] ||
    fail "version $VERSION is not the changelog's"
grep -q "<release version=\"${VERSION%-*}\" date=" "$SOURCE/packaging/$APP_ID.metainfo.xml" ||
    fail "the metadata has no release ${VERSION%-*}"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@]+@[^\>]+\>$ ]] || fail "maintainer '$(field Maintainer)'"
# Depends is computed from the libraries the program and its sound module link, so the Qt
# libraries and PulseAudio's client library are there, and Qt Multimedia no longer is.
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libpulse0 libcups2; do
    [[ ", $(field Depends)," == *", $lib "* ]] || fail "Depends lacks $lib: $(field Depends)"
done
[[ ", $(field Depends)," != *", libqt6multimedia6 "* ]] || fail "Depends still has Qt Multimedia: $(field Depends)"
# Only what the program and its sound module use: Qt Multimedia's own needs (Qt Network,
# OpenGL and GLX) and the benchmarks' and tests' libraries are not the package's.
for lib in libqt6network6 libgl1 libglx0 libopengl0 libqt6test6 libbenchmark; do
    [[ ", $(field Depends)," != *", $lib"* ]] || fail "Depends has $lib: $(field Depends)"
done
# The package's tree holds what it ships: no test and no benchmark was built there.
! find "$TREE" -name 'tst_*' -type f -perm -u+x | grep -q . || fail "the package's build made tests"
[ ! -e "$TREE/bench" ] || fail "the package's build made benchmarks"
# Qt's X11 platform plugin is loaded at run time, so no library brings it in.
[[ ", $(field Depends)," == *", qt6-qpa-plugins,"* ]] || fail "Depends lacks qt6-qpa-plugins: $(field Depends)"
# Wayland's platform plugin, the voice and an audio server are recommended: the game runs on
# X11 and plays silently without them.
for pkg in qt6-wayland speech-dispatcher speech-dispatcher-espeak-ng "pulseaudio | pipewire-pulse"; do
    [[ ", $(field Recommends)," == *", $pkg,"* ]] || fail "Recommends lacks $pkg: $(field Recommends)"
done
[ "$(field Description | wc -l)" -gt 2 ] || fail "no long description"

echo "-- lintian"
lintian --fail-on error "$DEB" >"$WORK/lintian.out" 2>&1 || {
    cat "$WORK/lintian.out"
    fail "lintian reports errors or did not run"
}
cat "$WORK/lintian.out"

echo "-- files in place"
ROOT="$WORK/root"
dpkg-deb -x "$DEB" "$ROOT"
BIN="$ROOT/usr/bin/gravicchio"
[ -x "$BIN" ] || fail "no program in /usr/bin"
file -L "$BIN" | grep -q 'ELF .*, stripped' || fail "the program is not stripped: $(file -L "$BIN")"
readelf -d "$BIN" >"$WORK/dynamic.txt"
grep -q NEEDED "$WORK/dynamic.txt" || fail "readelf shows no dynamic section"
! grep -E 'RUNPATH|RPATH' "$WORK/dynamic.txt" || fail "the program carries a run-time search path"
for f in "share/applications/$APP_ID.desktop" "share/metainfo/$APP_ID.metainfo.xml"; do
    cmp "$ROOT/usr/$f" "$SOURCE/packaging/$(basename "$f")" || fail "/usr/$f is not the packaging file"
done
cmp "$ROOT/usr/share/icons/hicolor/scalable/apps/$APP_ID.svg" "$SOURCE/pictures/art/wall-icon.svg" ||
    fail "no scalable icon"
for size in 32 48 64 128 256; do
    png="$ROOT/usr/share/icons/hicolor/${size}x$size/apps/$APP_ID.png"
    file "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $size: $(file "$png")"
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
    "$ROOT/usr/share/doc/gravicchio/copyright" || fail "the copyright file is not machine-readable"
grep -q '^License: GPL-3.0-or-later$' "$ROOT/usr/share/doc/gravicchio/copyright" || fail "no licence in copyright"
gzip -t "$ROOT/usr/share/doc/gravicchio/changelog.Debian.gz" || fail "no changelog.Debian.gz"
gzip -t "$ROOT/usr/share/man/man6/gravicchio.6.gz" || fail "no manual page"
cmp "$ROOT/usr/share/doc/gravicchio/examples/gravicchio.conf" "$SOURCE/packaging/gravicchio.conf" ||
    fail "no example settings file"

# Debian's hardening: a position-independent program, relocations read-only and bound at
# start-up and the stack protector (program and module), and the fortified functions (the
# program; the module calls none of the functions that have a fortified form).
hardened() {
    local elf=$1 headers dynamic symbols
    headers=$(readelf -lW "$elf")
    dynamic=$(readelf -dW "$elf")
    symbols=$(readelf --dyn-syms -W "$elf")
    grep -q GNU_RELRO <<<"$headers" || fail "$elf: no read-only relocations (relro)"
    grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$elf: relocations not bound at start-up (now)"
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$elf: no stack protector"
}
hardened "$BIN"
# Read whole first: grep -q leaving a pipe early would break it, and pipefail with it.
fortified=$(readelf --dyn-syms -W "$BIN" | grep -v __stack_chk_fail || true)
grep -Eq '__[a-z0-9_]+_chk@' <<<"$fortified" || fail "the program calls no fortified function"
grep -q 'FLAGS_1.*PIE' "$WORK/dynamic.txt" || fail "the program is not position-independent"

# The sounds' module sits in the program's library folder; the program itself maps no audio
# library at start: they come with the module, once a game window opens.
MODULE="$ROOT/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/gravicchio/sound.so"
file "$MODULE" | grep -q 'ELF .*shared object.*, stripped' || fail "no sound module: $(file "$MODULE")"
readelf -d "$MODULE" | grep -q 'NEEDED.*libpulse\.so' || fail "the sound module does not use PulseAudio's client library"
! readelf -d "$MODULE" | grep -q 'NEEDED.*libQt6Multimedia' || fail "the sound module still brings in Qt Multimedia"
# The program loads only the module it was built with: the installed one's digest is among those it knows.
grep -q "$(sha256sum "$MODULE" | cut -d' ' -f1)" "$BIN" || fail "the program does not know the installed sound module"
! grep -E 'NEEDED.*(libQt6Multimedia|libpulse)' "$WORK/dynamic.txt" || fail "the program itself links audio libraries"
hardened "$MODULE"
! readelf -d "$MODULE" | grep -E 'NEEDED.*(libQt6Network|libGL|libOpenGL)' || fail "the sound module links libraries it does not use"
grep -q 'NEEDED.*libc\.so' <<<"$(readelf -d "$MODULE")" || fail "the sound module does not name the C library"

echo "-- the desktop entry, metainfo and icon name agree"
desktop="$ROOT/usr/share/applications/$APP_ID.desktop"
[ "$(sed -n 's/^Exec=//p' "$desktop")" = gravicchio ] || fail "Exec is not the installed program"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$APP_ID" ] || fail "Icon is not $APP_ID"
grep -q "<id>$APP_ID</id>" "$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml" || fail "metainfo id is not $APP_ID"
appstreamcli validate-tree --pedantic --no-net --no-color "$ROOT" >"$WORK/tree.out" 2>&1 || {
    cat "$WORK/tree.out"
    fail "the installed tree does not validate"
}

echo "-- the installed program starts"
start_x
start_program "$BIN"
chooser=$(wait_window "Il tema")
# On X11 a desktop ties the window to its launcher through the window's class.
wm_class=$(xprop -id "$chooser" WM_CLASS)
[[ "$wm_class" == *", \"$(sed -n 's/^StartupWMClass=//p' "$desktop")\"" ]] ||
    fail "the window's class ($wm_class) is not the desktop entry's StartupWMClass"
close_through_frame "$chooser"
wait_exit
[ "$PROGRAM_STATUS" -eq 0 ] || fail "the installed program ended with status $PROGRAM_STATUS"
echo "PASS"
