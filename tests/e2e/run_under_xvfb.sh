#!/usr/bin/env bash
# Runs the end-to-end test on a virtual X display of its own. Without the X tools
# the test cannot run at all: it says so and reports itself skipped (77).
#
# The server picks a free display number itself and tells it back (-displayfd), so
# that runs started side by side never share a display or race for one. It does not
# reset when its last client leaves (-noreset): the games, xdotool and the
# screenshots connect one after another, and none should meet a server in the middle
# of a reset.
set -euo pipefail
missing=()
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: the end-to-end test needs ${missing[*]} (Debian packages xvfb, xdotool, imagemagick)"
  exit 77
fi

dir=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT

mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
server=$!
display=
read -r -t 30 display <"$dir/display" || true
if [ -z "$display" ]; then
  echo "the virtual X server did not start:"
  cat "$dir/xvfb.log"
  exit 1
fi
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
"$@"
