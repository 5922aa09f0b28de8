#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (tests/fuzz/standalone) and runs
# one of them for a bounded time.
#
#   tests/fuzz/run_fuzz.sh BUILD_DIR build
#   tests/fuzz/run_fuzz.sh BUILD_DIR run TARGET SECONDS
#
# The kept corpus (tests/fuzz/corpus/TARGET) seeds each run, with the
# target's dictionary (tests/fuzz/dicts/TARGET.dict) if any; new inputs go
# to BUILD_DIR/corpus/TARGET, and any crash is written straight into
# tests/fuzz/crashes/TARGET/, where the default test run replays it.
# Exits 77 (skipped) when clang cannot build with libFuzzer here.
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1"
mode="$2"

have_libfuzzer() {
    command -v clang++ >/dev/null 2>&1 || return 1
    local probe
    probe="$(mktemp -d)"
    printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' \
        >"$probe/p.cpp"
    clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1
    local ok=$?
    rm -rf "$probe"
    return $ok
}

case "$mode" in
build)
    if ! have_libfuzzer; then
        echo "fuzz: clang with libFuzzer is not available; skipping"
        exit 77
    fi
    cmake -S "$src/tests/fuzz/standalone" -B "$build" -G Ninja \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build "$build" -j 3
    ;;
run)
    target="$3"
    seconds="$4"
    bin="$build/fuzz_$target"
    if [ ! -x "$bin" ]; then
        echo "fuzz: $bin was not built (clang with libFuzzer missing?); skipping"
        exit 77
    fi
    mkdir -p "$build/corpus/$target" "$src/tests/fuzz/crashes/$target"
    # A target's dictionary (tests/fuzz/dicts/TARGET.dict), where it has one.
    dict=()
    if [ -f "$src/tests/fuzz/dicts/$target.dict" ]; then
        dict=(-dict="$src/tests/fuzz/dicts/$target.dict")
    fi
    set +e
    # Exit codes of its own: libFuzzer's default for a crash (77) means
    # "skipped" to CTest.
    "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -error_exitcode=1 -timeout_exitcode=1 "${dict[@]}" \
        -artifact_prefix="$src/tests/fuzz/crashes/$target/" \
        "$build/corpus/$target" "$src/tests/fuzz/corpus/$target" >"$build/$target.log" 2>&1
    status=$?
    set -e
    grep -E "ERROR|SUMMARY|Test unit written" "$build/$target.log" || true
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$target.log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$build/$target.log")
    cov=$(grep -oE "cov: [0-9]+" "$build/$target.log" | tail -1)
    kept=$(find "$src/tests/fuzz/crashes/$target" -type f ! -name README | wc -l)
    echo "fuzz $target: ${seconds}s, ${execs:-?} inputs (${rate:-?}/s), ${cov:-cov: ?}," \
         "corpus $(ls "$build/corpus/$target" | wc -l) new + $(ls "$src/tests/fuzz/corpus/$target" | wc -l) kept," \
         "$kept crash input(s) kept, exit $status"
    exit "$status"
    ;;
*)
    echo "usage: $0 BUILD_DIR build | run TARGET SECONDS" >&2
    exit 2
    ;;
esac
