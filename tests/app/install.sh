#!/usr/bin/env bash
# An installed copy and the build tree's program both run from a folder that is not the checkout
# (one holding an `assets` folder that is not the game's), and an installed prefix still runs
# after it is moved. The desktop entry names the installed program and its icon.
#   install.sh BUILD_DIR FOGSHOT
set -uo pipefail
build="$(realpath "$1")"
fogshot="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset FOGSHOT_ASSETS
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A short headless run from the elsewhere folder; checks exit 0 and which assets it read (the run
# log in the data folder names them).
runs_with() { # program expected-assets
  (cd "$work/elsewhere" && "$1" --headless --frames 3 --data-dir "$work/data" >"$work/out" 2>"$work/err")
  local rc=$?
  [ "$rc" -eq 0 ] || { fail "$1 from $work/elsewhere: exit $rc: $(tail -n 2 "$work/err")"; return; }
  grep -q "assets $2," "$work/data/fogshot.log" || fail "$1 did not read $2: $(grep -m1 'assets' "$work/data/fogshot.log")"
}

mkdir -p "$work/elsewhere/assets/scenes"
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "install: $(tail -n 3 "$work/install.log")"
[ -x "$work/prefix/bin/fogshot" ] || fail "no program in bin/"
[ -f "$work/prefix/share/fogshot/assets/scenes/Main.json" ] || fail "no assets in share/fogshot/assets/"
entry="$work/prefix/share/applications/fogshot.desktop"
if [ -f "$entry" ]; then
  grep -qx "Exec=\"$work/prefix/bin/fogshot\"" "$entry" || fail "the desktop entry runs: $(grep '^Exec=' "$entry")"
  grep -qx "Type=Application" "$entry" || fail "the desktop entry is not an application"
  icon="$work/prefix/share/icons/hicolor/256x256/apps/fogshot.png"
  grep -qx "Icon=$icon" "$entry" || fail "the desktop entry's icon: $(grep '^Icon=' "$entry")"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "no PNG icon at $icon"
else
  fail "no desktop entry in share/applications/"
fi

runs_with "$work/prefix/bin/fogshot" "$work/prefix/share/fogshot/assets"
runs_with "$fogshot" "$(cd "$(dirname "$0")/../.." && pwd)/assets"
mv "$work/prefix" "$work/moved"
runs_with "$work/moved/bin/fogshot" "$work/moved/share/fogshot/assets"
# --assets still wins over the installed assets.
cp -r "$work/moved/share/fogshot/assets" "$work/mine"
(cd "$work/elsewhere" && "$work/moved/bin/fogshot" --headless --frames 3 --data-dir "$work/data" --assets "$work/mine" \
  >"$work/out" 2>"$work/err") || fail "--assets: exit $?"
grep -q "assets $work/mine," "$work/data/fogshot.log" || fail "--assets was not used: $(grep -m1 'assets' "$work/data/fogshot.log")"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "installed and build-tree programs run from anywhere"
