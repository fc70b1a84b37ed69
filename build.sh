#!/usr/bin/env bash
# One entry point for building, testing and running the code host.
#   ./build.sh test       install dependencies, build (preset default) and run every test
#   ./build.sh test-asan  the same with AddressSanitizer and UndefinedBehaviorSanitizer
#   ./build.sh test-tsan  the same with ThreadSanitizer
#   ./build.sh demo       build and run the program's main job
#   ./build.sh bench      build and run the benchmarks
#   ./build.sh fuzz [S]   build the fuzz targets (clang) and run each for S seconds (default 60)
set -euo pipefail
cd "$(dirname "$0")"

jobs=$(nproc 2>/dev/null || echo 4)

configure_and_build() {
  local preset=$1
  ./scripts/install-deps
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
}

case "${1:-}" in
  test)
    configure_and_build default
    ctest --preset default -j "$jobs"
    ;;
  test-asan)
    configure_and_build asan
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --preset asan -j "$jobs"
    ;;
  test-tsan)
    configure_and_build tsan
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tsan.supp" \
      ctest --preset tsan -j "$jobs"
    ;;
  demo)
    configure_and_build default
    exec ./scripts/demo build/orvex-code-host build/test-host
    ;;
  bench)
    configure_and_build default
    for b in build/bench/*; do
      if [ -f "$b" ] && [ -x "$b" ]; then "$b" --benchmark_min_time=0.2; fi
    done
    ;;
  fuzz)
    seconds=${2:-60}
    configure_and_build fuzz
    mkdir -p build-fuzz/corpus
    for f in build-fuzz/fuzz/*; do
      if ! [ -f "$f" ] || ! [ -x "$f" ]; then continue; fi
      name=$(basename "$f")
      mkdir -p "build-fuzz/corpus/$name"
      seeds=()
      [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
      dict=()
      [ -f "fuzz/dicts/$name.dict" ] && dict=("-dict=fuzz/dicts/$name.dict")
      echo "== $name for ${seconds}s"
      "$f" -max_total_time="$seconds" -print_final_stats=1 "${dict[@]}" "build-fuzz/corpus/$name" "${seeds[@]}"
    done
    ;;
  *)
    echo "usage: ./build.sh test | test-asan | test-tsan | demo | bench | fuzz [seconds]" >&2
    exit 2
    ;;
esac
