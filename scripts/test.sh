#!/usr/bin/env bash
# Builds everything and runs every suite: the fuzz targets (short, bounded
# runs under AddressSanitizer and UndefinedBehaviorSanitizer), the Linux
# suite, the suites whose code starts threads again under ThreadSanitizer,
# and the Windows suite under Wine. Exits non-zero if any fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/scripts/setup.sh" || exit 1
for build in linux windows fuzz tsan; do
  echo "== building $build"
  "$root/scripts/build.sh" "$build" || exit 1
done

status=0
echo "== fuzz targets"
(cd "$root/build/fuzz" && ctest --output-on-failure) || status=1
echo "== Linux suite"
(cd "$root/build/linux" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs") || status=1
echo "== ThreadSanitizer (the suites whose code starts threads)"
for suite in thumbs_tests app_tests platform_common_tests; do
  (cd "$root/build/tsan/tests" && QT_QPA_PLATFORM=offscreen \
    TSAN_OPTIONS="halt_on_error=1 suppressions=$root/tests/tsan_qt.supp" "./$suite" --gtest_brief=1) || status=1
done
echo "== Windows suite (Wine)"
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/windows-suite.sh" "$jobs" || status=1
exit $status
