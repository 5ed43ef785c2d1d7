#!/usr/bin/env bash
# --version prints one line, "fogshot <version>" with the git revision when the build came from a
# checkout; the header behind it falls back to the version alone where there is no checkout (a
# tarball, also one unpacked inside another checkout) and where git is missing.
#   version.sh FOGSHOT SOURCE_DIR
set -uo pipefail
fogshot="$(realpath "$1")"
source_dir="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$fogshot" --version >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" -eq 0 ] || fail "--version: exit $rc"
[ -s "$work/err" ] && fail "--version wrote to stderr: $(cat "$work/err")"
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "--version: not one line: $(cat "$work/out")"
grep -Eqx 'fogshot [0-9]+\.[0-9]+(\.[0-9]+)*( \(git [0-9a-f]{7,}(, modified)?\))?' "$work/out" ||
  fail "--version: $(cat "$work/out")"

script="$source_dir/cmake/WriteVersion.cmake"
header() { # source-dir [env...]: the revision the header names
  local dir="$1"; shift
  env "$@" "$(command -v cmake)" -DSOURCE_DIR="$dir" -DOUTPUT="$work/FogshotVersion.h" -DVERSION=1.2 -P "$script" ||
    fail "WriteVersion.cmake failed on $dir"
  grep -q '^#define FOGSHOT_VERSION "1.2"$' "$work/FogshotVersion.h" || fail "no version for $dir"
  sed -n 's/^#define FOGSHOT_REVISION "\(.*\)"$/\1/p' "$work/FogshotVersion.h"
}
mkdir -p "$work/tarball"
[ -z "$(header "$work/tarball")" ] || fail "a folder that is no checkout has a revision"
if command -v git >/dev/null; then
  git init -q "$work/outer" && mkdir -p "$work/outer/fogshot-1.2" &&
    git -C "$work/outer" -c user.name=t -c user.email=t@t commit -q --allow-empty -m outer
  [ -z "$(header "$work/outer/fogshot-1.2")" ] || fail "a tarball inside another checkout took its revision"
  [ -n "$(header "$work/outer")" ] || fail "a checkout has no revision"
  [ -z "$(header "$work/outer" PATH=/nonexistent)" ] || fail "a revision without git"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "--version prints the version, with the revision only from a checkout"
