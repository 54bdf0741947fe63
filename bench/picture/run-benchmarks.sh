#!/usr/bin/env bash
# Runs the picture benchmarks of a build: decoding a 24-megapixel photo in
# full and for a 1920 x 1080 screen, then thumbnails against peer tools.
#
#   bench/picture/run-benchmarks.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
here=$(dirname "$0")
QT_QPA_PLATFORM=offscreen "$build/bin/picture_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
"$here/run-thumbnails.sh" "$build" 50
