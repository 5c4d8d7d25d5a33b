#!/usr/bin/env bash
# Builds the fuzz targets with libFuzzer (clang, the game's libraries instrumented for coverage,
# AddressSanitizer and UndefinedBehaviorSanitizer on) and runs each for a while on its corpus:
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 60); TARGET names as in tests/fuzz/ ("level" or "fuzz_level"), all
# of them by default. The build goes to build-fuzz/ (FW_FUZZ_BUILD overrides; FW_FUZZ_SANITIZE=OFF
# leaves the sanitizers out, for speed or to compare coverage). The seed corpus in
# tests/fuzz/corpus/<target>/ is only read; the inputs libFuzzer adds go to
# <build>/fuzz-corpus/<target>/ and crashing inputs to <build>/fuzz-crashes/. At the end a table
# gives each target's coverage (cov: edges, ft: features), executions and result. Exits 1 when a
# target found a crash.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FW_FUZZ_BUILD:-$root/build-fuzz}
seconds=60
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

targets=()
if [ $# -gt 0 ]; then
  for t in "$@"; do
    targets+=("${t#fuzz_}")
  done
else
  for src in "$root"/tests/fuzz/*.cpp; do
    name=$(basename "$src" .cpp)
    [ "$name" = FuzzDriver ] || targets+=("$name")
  done
fi
for t in "${targets[@]}"; do
  if [ ! -f "$root/tests/fuzz/$t.cpp" ]; then
    echo "fuzz.sh: no fuzz target '$t' (tests/fuzz/$t.cpp)" >&2
    exit 2
  fi
done

jobs=${FW_JOBS:-$(nproc 2>/dev/null || echo 4)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFW_LIBFUZZER=ON \
  -DFW_SANITIZE="${FW_FUZZ_SANITIZE:-ON}" -DFW_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}
mkdir -p "$build/fuzz-logs" "$build/fuzz-crashes"
summary=()
failed=0
for t in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$t"
  log="$build/fuzz-logs/$t.log"
  mkdir -p "$corpus"
  echo "== fuzz_$t for ${seconds} s"
  status=ok
  if ! "$build/tests/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-crashes/$t-" "$corpus" "$root/tests/fuzz/corpus/$t" >"$log" 2>&1; then
    status="CRASH (see $log)"
    failed=1
  fi
  # The last status line holds the coverage reached; the final stats the executions.
  line=$(grep -a -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
  cov=$(sed -n -E 's/.* cov: ([0-9]+).*/\1/p' <<<"$line")
  ft=$(sed -n -E 's/.* ft: ([0-9]+).*/\1/p' <<<"$line")
  execs=$(sed -n -E 's/^stat::number_of_executed_units: *([0-9]+)/\1/p' "$log" | tail -n 1)
  speed=$(sed -n -E 's/^stat::average_exec_per_sec: *([0-9]+)/\1/p' "$log" | tail -n 1)
  summary+=("$(printf '%-18s %7s %7s %11s %9s  %s' "fuzz_$t" "${cov:-?}" "${ft:-?}" "${execs:-?}" "${speed:-?}" "$status")")
done

echo
printf '%-18s %7s %7s %11s %9s  %s\n' target cov ft execs exec/s result
printf '%s\n' "${summary[@]}"
exit $failed
