#!/usr/bin/env bash
# Builds everything a second time with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs every test there,
# headless; any finding ends the test that makes it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-asan"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
# The leak check leaves thread-local storage out: with Debian 12's GCC and glibc,
# its scan of the storage of libraries loaded at run time crashes
# ("Tracer caught signal 11") in some test programs' exit.
export QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="use_tls=0:suppressions=$root/tools/lsan_suppressions.txt:print_suppressions=0"
# This test runs the system's sqlite3 shell, which is built without the
# sanitizers, with the collation extension of this build, which needs their
# runtime: it runs on its own with that runtime preloaded into the shell
# (and no leak check of the shell, which is not ours).
shell_test=DatabaseTest.TheEnginesShellComparesTextInGbkOrderWithTheExtension
ctest --output-on-failure -j"$(nproc)" --timeout 600 -E "^${shell_test}\$"
LD_PRELOAD="$(gcc -print-file-name=libasan.so) $(gcc -print-file-name=libubsan.so)" ASAN_OPTIONS=detect_leaks=0 \
  ctest --output-on-failure --timeout 600 -R "^${shell_test}\$"
