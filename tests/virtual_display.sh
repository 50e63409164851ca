# Sourced by the tests that need an X display: start_virtual_display WIDTHxHEIGHT
# starts a virtual X server of its own and exports its DISPLAY; the server stops, and
# the folder `$display_dir` goes, when the shell exits.
#
# The server picks a free display number itself and tells it back (-displayfd), so
# that runs started side by side never share a display or race for one. It does not
# reset when its last client leaves (-noreset): the programs, xdotool and the
# screenshots connect one after another, and none should meet a server in the middle
# of a reset.

display_dir=$(mktemp -d)
display_server=
stop_virtual_display() {
  [ -n "$display_server" ] && kill "$display_server" 2>/dev/null && wait "$display_server" 2>/dev/null
  rm -rf "$display_dir"
}
trap stop_virtual_display EXIT

start_virtual_display() {
  local geometry=$1 display=
  mkfifo "$display_dir/display"
  Xvfb -displayfd 3 -screen 0 "${geometry}x24" -nolisten tcp -noreset 3>"$display_dir/display" \
    >"$display_dir/xvfb.log" 2>&1 &
  display_server=$!
  read -r -t 30 display <"$display_dir/display" || true
  if [ -z "$display" ]; then
    echo "the virtual X server did not start:"
    cat "$display_dir/xvfb.log"
    exit 1
  fi
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
}
