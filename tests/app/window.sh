#!/usr/bin/env bash
# The window's place and size are remembered in the settings store under "window": a window run
# writes them when it closes, the next run opens there; a run given --size leaves them alone; a bad
# stored value costs one warning and the window opens at its default. Needs the offscreen driver
# and Mesa (and python3 to read the store); without them the test is skipped (exit 77).
#   window.sh FOGSHOT
set -uo pipefail
fogshot="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# Under the sanitizers: Mesa's driver keeps a few allocations to the end, as in the GL tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
store="$work/data/settings.sqlite3"
command -v python3 >/dev/null || { echo "skipped: no python3"; exit 77; }

run() { # flags...
  "$fogshot" --frames 2 --data-dir "$work/data" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  [ "$rc" -eq 0 ] || fail "$*: exit $rc: $(tail -n 2 "$work/err")"
  if grep -q "No window" "$work/err"; then
    echo "skipped: no GL context here ($(grep -m1 'No window' "$work/err"))"
    exit 77
  fi
}
stored() { python3 -c 'import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("select value from settings where key = ?", ("window",)).fetchone()
print(row[0] if row else "")' "$store"; }
store_value() { python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1]); db.execute("update settings set value = ? where key = ?", (sys.argv[2], "window")); db.commit()' "$store" "$1"; }
opened() { grep -o 'Window [0-9]*x[0-9]*' "$work/data/fogshot.log"; }

run
[[ "$(stored)" == *'"width":540,"height":960}' ]] || fail "the first run did not remember its window: '$(stored)'"

store_value '{"x":5,"y":6,"width":300,"height":500}'
run
[ "$(opened)" = "Window 300x500" ] || fail "the remembered size was not used: $(opened)"
[ -s "$work/err" ] && fail "a good stored value gave: $(cat "$work/err")"

run --size 200x320
[ "$(opened)" = "Window 200x320" ] || fail "--size did not win: $(opened)"
[[ "$(stored)" == *'"width":300,"height":500}' ]] || fail "a --size run changed what is remembered: '$(stored)'"

store_value 'not a place'
run
[ "$(opened)" = "Window 540x960" ] || fail "a bad stored value did not give the default size: $(opened)"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "\[warning\] Settings $store: key \"window\"" "$work/err" ||
  fail "a bad stored value did not give one warning: $(cat "$work/err")"
[[ "$(stored)" == *'"width":540,"height":960}' ]] || fail "the bad value was not written over: '$(stored)'"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the window opens where it closed, --size wins, a bad stored value is ignored"
