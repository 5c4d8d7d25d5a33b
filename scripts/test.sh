#!/usr/bin/env bash
# Sets up, builds and runs every test. With --sanitize the build uses clang with AddressSanitizer
# and UndefinedBehaviorSanitizer in a folder of its own, and any finding fails the run. With --tsan
# clang builds the test binaries whose tests use threads (the splash's loading worker, web
# requests, host callbacks from the host's thread, tasks posted to the main thread, the shared
# store) with ThreadSanitizer in a folder of its own, and runs those tests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

dir="$root/build-test"
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
targets=""
select=()
case "${1:-}" in
  --sanitize)
    dir="$root/build-asan"
    opts=(-DCMAKE_BUILD_TYPE=Debug -DFW_SANITIZE=ON -DFW_BENCH=OFF
          -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
    ;;
  --tsan)
    dir="$root/build-tsan"
    opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DFW_TSAN=ON -DFW_BENCH=OFF
          -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    targets="test_app test_engine test_platform"
    select=(-R '^(SplashScene|AppDelegate|FirstStart|HttpClient|Director|SqliteStore|AudioEngine|Login|CloudTransport|Billing|Bridge)Test\.')
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
    ;;
esac
FW_TARGETS="$targets" "$root/scripts/build.sh" "$dir" "${opts[@]}"
cd "$dir"
# The desktop tests need a display: without one they run on a virtual one (they skip if none).
run=()
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a)
fi
${run[@]+"${run[@]}"} ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 4)" --timeout 300 \
  ${select[@]+"${select[@]}"}
