#!/usr/bin/env bash
# tools/setup, tools/run and tools/test against stand-ins of dpkg-query,
# apt-get, cmake, ctest and python3 that log their calls:
#   - with everything installed, apt-get is not called at all;
#   - when apt-get cannot reach a mirror, the error names the missing packages;
#   - tools/run builds the program alone; tools/test builds everything;
#   - tools/test --check-packages (CI) checks after configuring, before the build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stubs="$work/bin"
log="$work/log"
mkdir -p "$stubs" "$work/build"

stub() {  # name, body
  printf '#!/usr/bin/env bash\n%s\n' "$2" > "$stubs/$1"
  chmod +x "$stubs/$1"
}
stub dpkg-query 'grep -qx "${@: -1}" "$STUB_INSTALLED" && printf "install ok installed"; exit 0'
stub apt-get 'echo "apt-get $*" >> "$STUB_LOG"; [ "$1" = update ] && exit "${STUB_UPDATE_RC:-0}"; exit "${STUB_INSTALL_RC:-0}"'
stub sudo '"$@"'
stub cmake 'echo "cmake $*" >> "$STUB_LOG"'
stub ctest 'echo "ctest" >> "$STUB_LOG"'
stub python3 'echo "python3 ${1##*/}" >> "$STUB_LOG"'
printf '#!/usr/bin/env bash\necho "zorvane started" >> "$STUB_LOG"\n' > "$work/build/zorvane"
chmod +x "$work/build/zorvane"

export PATH="$stubs:$PATH" STUB_LOG="$log" STUB_INSTALLED="$work/installed" ZV_BUILD="$work/build"
# The package list as tools/setup names it.
bash -c "source '$root/tools/setup'; printf '%s\n' \"\${zv_packages[@]}\"" > "$work/all"

fail() { echo "FAIL: $*"; echo "--- log:"; cat "$log" 2>/dev/null || true; exit 1; }

# Everything installed: no apt-get.
cp "$work/all" "$work/installed"
: > "$log"
bash -c "source '$root/tools/setup'; zv_install_missing" || fail "install step failed"
! grep -q apt-get "$log" || fail "apt-get was called with everything installed"

# Two missing and no mirror: the error names both, and nothing else.
grep -vx -e libqt6opengl6-dev -e xauth "$work/all" > "$work/installed"
for case in "STUB_UPDATE_RC=100" "STUB_INSTALL_RC=100"; do
  : > "$log"
  rc=0
  err="$(env "$case" bash -c "source '$root/tools/setup'; zv_install_missing" 2>&1 >/dev/null)" || rc=$?
  [ "$rc" -ne 0 ] || fail "$case: a failed apt-get passed"
  grep -q "missing: libqt6opengl6-dev xauth$" <<<"$err" || fail "$case: the error does not name the missing packages: $err"
done
grep -q "apt-get install -y -qq --no-install-recommends libqt6opengl6-dev xauth" "$log" ||
  fail "only the missing packages are installed"

# tools/run builds the program alone, then starts it.
cp "$work/all" "$work/installed"
: > "$log"
bash "$root/tools/run" || fail "tools/run failed"
grep -q -- "--build $work/build --parallel [0-9]* --target zorvane$" "$log" || fail "tools/run does not build the program alone"
[ "$(grep -c -- "--build" "$log")" = 1 ] || fail "tools/run builds more than the program"
tail -n 1 "$log" | grep -q "zorvane started" || fail "tools/run did not start the program"

# tools/test --check-packages: configure, check, build everything, test.
: > "$log"
bash "$root/tools/test" --check-packages || fail "tools/test failed"
steps="$(sed -E 's/^(cmake -S|cmake --build|python3 check_packages|ctest).*/\1/' "$log" | tr '\n' '|')"
[ "$steps" = "cmake -S|python3 check_packages|cmake --build|ctest|" ] || fail "tools/test steps: $steps"
grep -q -- "--target" "$log" && fail "tools/test builds only some targets"
# Without the option there is no check.
: > "$log"
bash "$root/tools/test" >/dev/null || fail "tools/test failed"
! grep -q check_packages "$log" || fail "tools/test checks packages without being asked"
grep -q "bash tools/test --check-packages" "$root/.ci/run" || fail ".ci/run does not check the packages"
echo "setup: all cases pass"
