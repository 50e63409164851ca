#!/usr/bin/env bash
# Runs the end-to-end test on a virtual X display of its own. Without the X tools
# the test cannot run at all: it says so and reports itself skipped (77).
set -euo pipefail
missing=()
for tool in xvfb-run Xvfb xauth xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: the end-to-end test needs ${missing[*]} (Debian packages xvfb, xauth, xdotool, imagemagick)"
  exit 77
fi
exec xvfb-run --auto-servernum --server-args="-screen 0 1600x1200x24 -nolisten tcp" "$@"
