#!/usr/bin/env bash
# Runs the end-to-end test on a virtual X display of its own (tests/virtual_display.sh).
# Without the X tools the test cannot run at all: it says so and reports itself
# skipped (77).
set -euo pipefail
missing=()
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: the end-to-end test needs ${missing[*]} (Debian packages xvfb, xdotool, imagemagick)"
  exit 77
fi

source "$(dirname "${BASH_SOURCE[0]}")/../virtual_display.sh"
start_virtual_display 1600x1200
"$@"
