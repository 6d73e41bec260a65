#!/usr/bin/env bash
# The package check passes on the configured build with the real tools/setup,
# and fails, naming the package to add, when tools/setup misses one the build
# reads (the mock targets the GoogleTest configuration reads; the Qt OpenGL
# development files that Qt Charts' configuration needs).
#   check_packages_test.sh <configured build folder>
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:?usage: check_packages_test.sh <build folder>}"
check="$root/tools/check_packages"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$check" "$build" "$root/tools/setup" || { echo "FAIL: the real tools/setup misses a package"; exit 1; }

# One name taken out of the list: the check fails and names it. The Qt
# OpenGL development files only where the build reads Qt (not in a build
# without the windows).
removed=(libgmock-dev)
grep -q "^Qt6_DIR:" "$build/CMakeCache.txt" && removed+=(libqt6opengl6-dev)
for name in "${removed[@]}"; do
  sed -E "s/([ (])$name( |\)|$)/\1\2/" "$root/tools/setup" > "$work/setup"
  ! grep -qw -- "$name" "$work/setup" || { echo "FAIL: $name was not taken out"; exit 1; }
  rc=0
  out="$(python3 "$check" "$build" "$work/setup" 2>&1)" || rc=$?
  if [ "$rc" -ne 1 ] || ! grep -qF "add $name to zv_packages" <<<"$out"; then
    echo "FAIL: the missing $name was not caught (exit $rc): $out"; exit 1
  fi
done

# A misspelt name is an error of its own, not a pass.
sed 's/ ninja-build / ninja-buildd /' "$root/tools/setup" > "$work/setup"
rc=0
out="$(python3 "$check" "$build" "$work/setup" 2>&1)" || rc=$?
if [ "$rc" -ne 2 ] || ! grep -qF "ninja-buildd" <<<"$out"; then
  echo "FAIL: a misspelt name was not reported (exit $rc): $out"; exit 1
fi
echo "check_packages: all cases pass"
