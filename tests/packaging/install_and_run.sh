#!/usr/bin/env bash
# install_and_run.sh CMAKE BUILD_DIR: installs BUILD_DIR into a fresh
# prefix, checks that the game, its desktop entry and its icon are where a
# Linux desktop finds them, then runs the installed game headless from an
# unrelated directory with a short scenario script.
set -u
cmake_bin=$1
build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix with space"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cmake_bin" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }

game="$prefix/bin/gravelmoor"
desktop="$prefix/share/applications/gravelmoor.desktop"
icon="$prefix/share/icons/hicolor/scalable/apps/gravelmoor.svg"
[ -x "$game" ] || fail "no executable at $game"
[ -f "$desktop" ] || fail "no desktop entry at $desktop"
[ -s "$icon" ] || fail "no icon at $icon"
grep -qx "Type=Application" "$desktop" || fail "the desktop entry is not an application"
# The prefix has a space in it, so the entry must quote the path.
grep -qxF "Exec=\"$game\"" "$desktop" ||
    fail "the desktop entry does not start $game: $(grep Exec= "$desktop")"
grep -qxF "TryExec=$game" "$desktop" || fail "the desktop entry's TryExec is not $game"
grep -qx "Icon=gravelmoor" "$desktop" || fail "the desktop entry names another icon"
grep -q "<svg" "$icon" || fail "the icon is not an SVG picture"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
fi

# From a directory with nothing of the game in it, the source tree and the
# build out of sight.
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
cat >"$elsewhere/smoke.gms" <<'GMS'
# The installed game loads its embedded content and drives.
load TestTrack
expect scene TestTrack
expect count OffroadCarController 1
frames 30
expect count OffroadCarController 1
GMS
(cd "$elsewhere" && env -u SDL_VIDEODRIVER "$game" --headless --data-dir "$work/data" \
    --script smoke.gms) >"$work/run.log" 2>&1
code=$?
[ $code -eq 0 ] || { cat "$work/run.log" >&2; fail "the installed game exited $code"; }

# A script with a failing expectation fails, so the run above showed something.
cat >"$elsewhere/wrong.gms" <<'GMS'
load TestTrack
expect scene NoSuchSceneAnywhere
GMS
(cd "$elsewhere" && "$game" --headless --data-dir "$work/data" --script wrong.gms) \
    >"$work/wrong.log" 2>&1
[ $? -ne 0 ] || fail "a failing script passed in the installed game"
echo "installed into $prefix and ran headless from $elsewhere"
