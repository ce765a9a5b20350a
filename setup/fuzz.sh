#!/usr/bin/env bash
# Fuzzes every target in tests/fuzz with libFuzzer under the address and
# undefined-behaviour sanitizers, one after the other:
#   setup/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
#   setup/fuzz.sh -runs=N                (N inputs per target)
# Each starts from its stored corpus (tests/fuzz/corpus/<name>); inputs that
# reach new code collect in build-fuzz/corpus/<name>, and an input that breaks
# a target is kept in build-fuzz/findings/<name>/. Prints the executions per
# target and in all; fails when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
. setup/common.sh

limit=-max_total_time=${1:-60}
[[ ${1:-} == -runs=* ]] && limit=$1

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" clang
# libFuzzer ships with the compiler runtime of clang's own version.
clang_major=$(clang --version | sed -n 's/.*clang version \([0-9]*\)\..*/\1/p' | head -n1)
ensure_packages "libclang-rt-$clang_major-dev"

targets=()
for source in tests/fuzz/corpus/*/; do
    targets+=("$(basename "$source")")
done
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DMARROWBY_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/marrowby-fuzz-}"

total=0
failed=()
report=()
for name in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$name" "build-fuzz/findings/$name"
    log="build-fuzz/fuzz-$name.log"
    echo "Fuzzing $name ($limit)"
    status=0
    "build-fuzz/tests/fuzz/marrowby-fuzz-$name" "$limit" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$name/" \
        "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    runs=${runs:-0}
    total=$((total + runs))
    if [ "$status" -ne 0 ]; then
        failed+=("$name")
        report+=("$(printf '%-18s %12s executions  FOUND SOMETHING, see %s' "$name" "$runs" "$log")")
    else
        report+=("$(printf '%-18s %12s executions' "$name" "$runs")")
    fi
done

printf '%s\n' "${report[@]}"
printf '%-18s %12s executions\n' "total" "$total"
if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings in: ${failed[*]}" >&2
    exit 1
fi
