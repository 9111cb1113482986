#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize and
# runs the whole test suite there. A finding ends the process that made it, so its test fails.
# JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIGMIX_SANITIZE=ON \
  -DPIGMIX_BUILD_BENCH=OFF ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER"}
cmake --build build-sanitize -j"$jobs"
# faketime is preloaded in front of the sanitizer runtime in the pigline tests.
export ASAN_OPTIONS="verify_asan_link_order=0:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/leaks.supp"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" --timeout 300
