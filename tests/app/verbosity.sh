#!/usr/bin/env bash
# What reaches the terminal at each verbosity: by default warnings and errors (a bot run adds its
# stage lines and a summary on stdout), --verbose the information lines too, --quiet errors only.
# The run log in the data folder keeps everything whatever the flag.
#   verbosity.sh FOGSHOT
set -uo pipefail
fogshot="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() { # expected-exit flags...
  local expected="$1"; shift
  rm -rf "$work/data"
  "$fogshot" --headless --data-dir "$work/data" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  [ "$rc" -eq "$expected" ] || fail "$*: exit $rc, not $expected: $(tail -n 2 "$work/err")"
}
has() { grep -q -- "$2" "$work/$1" || fail "$3: no '$2' in $1: $(head -c 300 "$work/$1")"; }
lacks() { ! grep -q -- "$2" "$work/$1" || fail "$3: '$2' in $1: $(grep -m1 -- "$2" "$work/$1")"; }

# A bot run: the stage line and the summary on stdout, nothing on stderr, everything in the log.
run 0 --autoplay --stages 1
[ "$(wc -l <"$work/out")" -eq 2 ] || fail "default bot run: stdout is not one stage and the summary: $(cat "$work/out")"
has out '^stage=1 .* result=' "default bot run"
has out '^summary stages=1 won=[01] lost=[01] time=[0-9]*\.[0-9][0-9]$' "default bot run"
[ -s "$work/err" ] && fail "default bot run: stderr is not empty: $(head -n 3 "$work/err")"
has data/fogshot.log '\[info\] Change state ' "default bot run's log"

run 0 --autoplay --stages 1 --verbose
has err '\[info\] Change state ' "--verbose"
has out '^summary ' "--verbose"

# A warning: shown by default, not with --quiet; the log has it either way.
run 0 --frames 1 --screenshot "$work/shot.png"
has err '\[warning\] --screenshot needs a window' "default"
lacks err '\[info\]' "default"
run 0 --frames 1 --screenshot "$work/shot.png" --quiet
[ -s "$work/err" ] && fail "--quiet: stderr is not empty: $(head -n 3 "$work/err")"
has data/fogshot.log '\[warning\] --screenshot needs a window' "--quiet's log"

# An error still shows with --quiet.
run 1 --autoplay --stages 2 --frames 5 --quiet
has err '\[error\] The bot played 0 of 2 stages' "--quiet"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "each verbosity shows what it should on the terminal, and the log keeps everything"
