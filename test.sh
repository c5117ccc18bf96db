#!/usr/bin/env bash
# Install what is missing, build everything, run every test and the instruction count check; then
# build again with the address and undefined-behaviour sanitizers and run every test and a short
# autoplay game under them; then, when clang is installed, build the fuzz targets and run each for a
# few seconds; then, where the web toolchain is set up, play the browser build in headless Chromium.
# Exits non-zero on any failure. Runs CTEST_PARALLEL_LEVEL tests at once when set, else one per
# processor.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
jobs="${CTEST_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"

"$here/scripts/setup.sh" --preset test
ctest --preset test --parallel "$jobs"
# Counted work: a fixed headless run's instructions may not grow by more than 10 % (README).
"$here/bench/count_instructions.sh" "$here/build/test/app/bastion"

# Sanitized lane. Every error stops its process; leaks are errors too, apart from the system
# libraries' own listed in tests/lsan.supp.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp"
# SDL's off-screen driver loads Mesa's EGL and unloads it when video quits, after which
# LeakSanitizer reports Mesa's own start-up allocations with no library left to name them by.
# Naming no EGL library keeps SDL on its software renderer, which the tests accept as well.
export SDL_VIDEO_EGL_DRIVER=none
"$here/scripts/setup.sh" --preset asan
ctest --preset asan --parallel "$jobs"
data_dir="$(mktemp -d)"
trap 'rm -rf "$data_dir"' EXIT
"$here/build/asan/app/bastion" --headless --autoplay --frames 3000 --seed 7 --data-dir "$data_dir"
echo "Sanitized autoplay run passed." >&2

# Fuzz lane: libFuzzer needs clang; without it the lane is skipped, saying so.
if command -v clang++ >/dev/null 2>&1; then
  "$here/scripts/setup.sh" --preset fuzz
  "$here/scripts/fuzz.sh" 5
  echo "Fuzz lane passed." >&2
else
  echo "Fuzz lane skipped: clang++ is not installed (apt-get install clang to run it)." >&2
fi

# Browser lane: the game built for the browser and played in headless Chromium. It runs only where
# ./web.sh has already built the web libraries (their cache is never built here); elsewhere it
# prints why it is skipped and passes.
"$here/scripts/web/test.sh"
