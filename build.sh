#!/usr/bin/env bash
# One entry point for building, testing and running the code host.
#   ./build.sh test       install dependencies, build (preset default) and run every test
#   ./build.sh test-asan  the same with AddressSanitizer and UndefinedBehaviorSanitizer
#   ./build.sh test-tsan  the same with ThreadSanitizer
#   ./build.sh test-windows  cross-build the Windows program (mingw-w64) and run every test under wine
#   ./build.sh release    both programs, stripped, into dist/: orvex-code-host.exe for Windows and
#                         orvex-code-host for Linux (static OpenSSL, Boost.JSON and C++ runtime)
#   ./build.sh demo       build and run the program's main job
#   ./build.sh bench      build and run the benchmarks
#   ./build.sh fuzz [S]   build the fuzz targets (clang) and run each for S seconds (default 60)
set -euo pipefail
cd "$(dirname "$0")"

jobs=${ORVEX_JOBS:-$(nproc 2>/dev/null || echo 4)}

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
  test-windows)
    ./scripts/install-deps
    cache=$(./scripts/install-windows-deps | tail -n 1)
    cmake --preset windows -DORVEX_WINDOWS_CACHE="$cache" >/dev/null
    cmake --build --preset windows -j "$jobs"
    # One wine prefix in the build folder, made before the tests, and one wineserver with wine's
    # own background processes kept for the whole run. Started here, with no standard streams:
    # started by the first test instead, they would inherit its output pipes and hold them open,
    # so that test (or the listing of its program) waits for an end of output that never comes.
    export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
    mkdir -p "$WINEPREFIX"
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -p
    trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
    /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1 || true
    ctest --preset windows -j "$jobs"
    ;;
  release)
    configure_and_build release
    cache=$(./scripts/install-windows-deps | tail -n 1)
    cmake --preset windows -DORVEX_WINDOWS_CACHE="$cache" >/dev/null
    cmake --build --preset windows -j "$jobs" --target orvex-code-host
    mkdir -p dist
    strip -o dist/orvex-code-host build-release/orvex-code-host
    x86_64-w64-mingw32-strip -o dist/orvex-code-host.exe build-windows/orvex-code-host.exe
    ls -l dist/orvex-code-host dist/orvex-code-host.exe
    echo "shared libraries of dist/orvex-code-host:"
    ldd dist/orvex-code-host || true
    ./scripts/startup-time dist/orvex-code-host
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
      # fuzz/seeds/NAME.options: the target's own libFuzzer flags (-dict=, -rss_limit_mb=,
      # -timeout=), one a line; blank lines and lines starting with "#" are skipped.
      options=()
      if [ -f "fuzz/seeds/$name.options" ]; then
        while IFS= read -r option || [ -n "$option" ]; do
          case "$option" in "" | "#"*) continue ;; esac
          options+=("$option")
        done <"fuzz/seeds/$name.options"
      fi
      echo "== $name for ${seconds}s ${options[*]}"
      "$f" -max_total_time="$seconds" -print_final_stats=1 "${options[@]}" "build-fuzz/corpus/$name" "${seeds[@]}"
    done
    ;;
  *)
    echo "usage: ./build.sh test | test-asan | test-tsan | test-windows | release | demo | bench | fuzz [seconds]" >&2
    exit 2
    ;;
esac
