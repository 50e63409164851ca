#!/usr/bin/env bash
# Runs the assistive-technology test: a virtual X display, a session bus of its own on
# which the accessibility bus starts when asked for (at-spi2-core), the program, and
# the AT-SPI client (python3-pyatspi) that reads and plays it. Without those tools the
# test cannot run at all: it says so and reports itself skipped (77).
#
# Usage: run_a11y.sh PROGRAM CATALOGUE
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=/usr/bin/python3
missing=()
for tool in Xvfb xdotool dbus-run-session; do
  command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi-bus-launcher)
"$python" -c 'import pyatspi' >/dev/null 2>&1 || missing+=(pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIPPED: the accessibility test needs ${missing[*]}" \
    "(Debian packages xvfb, xdotool, dbus, at-spi2-core, python3-pyatspi)"
  exit 77
fi

source "$here/../virtual_display.sh"
start_virtual_display 1280x1024
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
export NO_AT_BRIDGE=0 GTK_A11Y=atspi
# The session bus's own messages about its limits are of no interest here.
dbus-run-session -- "$python" "$here/a11y_client.py" "$@" 2> >(grep -v -e 'Failed to set fd limit' -e '^dbus-daemon\[' -e 'SpiRegistry daemon' >&2)
