#!/usr/bin/env bash
# Installs what is missing from Debian 12's packages, builds, and then plays the game
# (./run.sh play) or runs every test (./run.sh test). Works as root or as a user with sudo.
set -euo pipefail
cd "$(dirname "$0")"

what=${1:-play}
# Each step of the run says when it starts, in seconds since the run began.
step() { echo "== ${SECONDS} s: $*"; }
case "$what" in
play | test) ;;
*)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev libcups2-dev
    speech-dispatcher speech-dispatcher-espeak-ng
    fonts-dejavu-core)
# The translations: lupdate and lrelease, and the CMake functions that run them.
packages+=(qt6-l10n-tools qt6-tools-dev)
# The sounds: PulseAudio's client library, which plays through the desktop's PulseAudio or
# PipeWire server.
packages+=(libpulse-dev)
# The program asks the X server itself, through libxcb, whether a display can be reached;
# Qt's platform plugins show the windows on X11 and on Wayland.
packages+=(libxcb1-dev qt6-qpa-plugins qt6-wayland)
# The rounds played are kept in an SQLite database through Qt SQL's driver.
packages+=(libqt6sql6-sqlite)
# A school's server: Qt SQL's PostgreSQL driver, and libpq's headers.
packages+=(libqt6sql6-psql libpq-dev)
if [ "$what" = test ]; then
    packages+=(xvfb xdotool x11-utils imagemagick poppler-utils gdb cups cups-bsd cups-client printer-driver-cups-pdf
        libbenchmark-dev python3-xlib xclip
        pulseaudio pulseaudio-utils sox procps time
        dpkg-dev lintian appstream desktop-file-utils file binutils
        libopencv-imgproc-dev
        openbox weston x11-xserver-utils)
    # The end-to-end tests' screenshots: libpng, and libxcb above.
    packages+=(libpng-dev)
    # espeak-ng's own command shows the phonemes it makes of the spoken coordinates' spellings.
    packages+=(espeak-ng)
    # Qt's GTK platform theme, for the game under a dark desktop theme.
    packages+=(qt6-gtk-platformtheme)
    # The school's server tests start a PostgreSQL 15 of their own.
    packages+=(postgresql-15 postgresql-client-15 util-linux)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's hardening flags, as the package's build has them: the program played and tested is
# the one the package ships, and the package is made from this tree.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVICCHIO_DEBIAN_FLAGS=ON >/dev/null

if [ "$what" = play ]; then
    # Only the game: the tests, tools and benchmark wait for ./run.sh test.
    cmake --build build --target gravicchio
    exec ./build/app/gravicchio
fi

# Everything, the tests and the Debian package's files included.
step "building"
cmake --build build

# The sanitized build (AddressSanitizer with leaks, and UndefinedBehaviorSanitizer) of the
# program and of every test that runs the program's code (its unit tests, its command line, no
# display, and the soak against the sanitized program): only those are made. It compiles at the
# lowest priority while the normal build's tests run: they mostly wait on the program, and take
# the processors back whenever they need them.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVICCHIO_SANITIZE=ON >/dev/null
# In a process group of its own (its number is the job's), so that it can be given normal
# priority again, or stopped, whole; build.done tells the build that follows that it is over.
rm -f build-asan/build.done
setsid nice -n 19 bash -c 'cmake --build build-asan; status=$?; touch build-asan/build.done; exit $status' \
    >build-asan/build.log 2>&1 &
sanitized_build=$!
# The ThreadSanitizer build of the tests of the services' threads, and nothing else, follows it
# at the same priority, in a group of its own: it goes on while the sanitized build's tests run.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVICCHIO_SANITIZE_THREAD=ON >/dev/null
setsid nice -n 19 bash -c 'until [ -e build-asan/build.done ]; do sleep 1; done; exec cmake --build build-tsan' \
    >build-tsan/build.log 2>&1 &
threads_build=$!
trap 'kill -- -"$sanitized_build" -"$threads_build" 2>/dev/null || true' EXIT
trap 'exit 130' INT TERM

# Tests that need a display or a print server start their own and stop them afterwards. The
# tests run side by side, as the end-to-end ones mostly wait for the program; those that time
# what takes well under a second take turns among themselves.
jobs=(-j "${GRAVICCHIO_TEST_JOBS:-3}")
status=0
step "the tests"
(cd build && ctest --output-on-failure --timeout 600 "${jobs[@]}" "${@:2}") || status=$?

# Then the sanitized build's tests, once it is made: what is left of the build goes on at
# normal priority (where the user may raise it back; on a busy machine the lowest one may
# get almost nothing).
renice -n 0 -g "$sanitized_build" >/dev/null 2>&1 || true
step "the sanitized build's end"
if ! wait "$sanitized_build"; then
    cat build-asan/build.log
    echo "The sanitized build failed." >&2
    exit 1
fi
step "the sanitized build's tests"
(cd build-asan && ctest --output-on-failure --timeout 600 "${jobs[@]}" "${@:2}") || status=$?

renice -n 0 -g "$threads_build" >/dev/null 2>&1 || true
step "the ThreadSanitizer build's end"
if ! wait "$threads_build"; then
    cat build-tsan/build.log
    echo "The ThreadSanitizer build failed." >&2
    exit 1
fi
trap - EXIT
step "the ThreadSanitizer build's tests"
(cd build-tsan && ctest --output-on-failure --timeout 600 "${jobs[@]}" "${@:2}") || status=$?
step "done"
exit "$status"
