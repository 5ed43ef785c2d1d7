#!/usr/bin/env bash
# Every numeric flag, given a value the program cannot use, stops it with exit 2 and one line on
# stderr that names the flag, before anything runs; the values at the ends of each range are taken.
# --help lists every flag in its group, with examples.
#   flags.sh FOGSHOT
set -uo pipefail
fogshot="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

refused() { # flag value...
  local flag="$1"; shift
  local out err rc
  "$fogshot" --headless --data-dir "$work/data" "$flag" "$@" >"$work/out" 2>"$work/err"
  rc=$?
  err="$(cat "$work/err")"
  if [ "$rc" -ne 2 ] || [ "$(wc -l <"$work/err")" -ne 1 ] || [[ "$err" != *"$flag"* ]] || [ -s "$work/out" ]; then
    echo "FAIL: $flag $*: exit $rc, stderr: $err"
    failures=$((failures + 1))
  fi
}

taken() { # flags...
  "$fogshot" --headless --data-dir "$work/data" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "FAIL: $*: exit $rc, stderr: $(tail -n 3 "$work/err")"
    failures=$((failures + 1))
  fi
}

for value in -1 nan inf 1.5 2147483648 99999999999999999999 0x10 " 5" "" 12abc; do refused --frames "$value"; done
for value in 0 -3 nan 1e3 2147483648; do refused --stages "$value"; done
for value in -1 nan 1e3 4294967296 9223372036854775807 -9223372036854775808 18446744073709551616; do
  refused --seed "$value"
done
for value in nan -nan inf -inf -0.1 1.0001 1e40 0x1p-2 "" abc; do refused --bot-skill "$value"; done
for value in 0x0 63x960 540x8193 540 540x 540x960x1 99999999999x960 540x-960 " 540x960" nanxnan; do
  refused --size "$value"
done

taken --frames 0
taken --frames 2 --seed 0
taken --frames 2 --seed 4294967295
taken --frames 2 --bot-skill 0 --autoplay
taken --frames 2 --bot-skill 1 --autoplay
taken --frames 2 --bot-skill 0.25 --autoplay
taken --frames 2 --size 64x8192

# --help: exit 0, every flag under one of the groups, and examples.
"$fogshot" --help >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: --help: exit $rc"; failures=$((failures + 1)); }
for heading in "Play:" "Headless and bot:" "Data:" "Display:" "Diagnostics:" "Examples:"; do
  grep -qx "$heading" "$work/out" || { echo "FAIL: --help has no '$heading'"; failures=$((failures + 1)); }
done
grep -q '^Options:' "$work/out" && { echo "FAIL: --help has flags outside the groups"; failures=$((failures + 1)); }

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every bad flag refused with one line, every good one taken"
