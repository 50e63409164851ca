#!/usr/bin/env bash
# The program's command line without a display: neither DISPLAY, WAYLAND_DISPLAY nor a
# Qt platform is given, so that a program that opened the window system would end
# there. The help and the version go to stdout with exit status 0; a refusal goes to
# stderr with its reason, the usage and a pointer to the help, and exit status 2;
# Qt's own options are set aside as the window system would take them.
#   check_command_line.sh <program> <version>
set -uo pipefail
program=$1 version=$2
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# run ARGS...: the program's exit status, stdout and stderr in $dir.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$dir/out" 2>"$dir/err"
  echo $? >"$dir/status"
}

# answers PATTERN ARGS...: exit 0, the first line of stdout matching PATTERN (grep -E),
# nothing on stderr.
answers() {
  local pattern=$1
  shift
  run "$@"
  local what="tirsu $*"
  [ "$(cat "$dir/status")" = 0 ] || fail "$what: exit $(cat "$dir/status"), not 0; stderr: $(cat "$dir/err")"
  head -n 1 "$dir/out" | grep -Eqx "$pattern" || fail "$what: stdout begins '$(head -n 1 "$dir/out")'"
  [ ! -s "$dir/err" ] || fail "$what: stderr holds $(cat "$dir/err")"
}

# refuses REASON ARGS...: exit 2, nothing on stdout, the reason, the usage and the
# pointer to the help on stderr.
refuses() {
  local reason=$1
  shift
  run "$@"
  local what="tirsu $*"
  [ "$(cat "$dir/status")" = 2 ] || fail "$what: exit $(cat "$dir/status"), not 2; stderr: $(cat "$dir/err")"
  [ ! -s "$dir/out" ] || fail "$what: stdout holds $(cat "$dir/out")"
  printf "tirsu: %s\nUsage: %s [options] [FILE]\nTry 'tirsu --help' for more information.\n" \
    "$reason" "$program" >"$dir/expected"
  cmp -s "$dir/expected" "$dir/err" || fail "$what: stderr holds $(cat "$dir/err")"
}

answers "Tirsu $version" --version
answers "Tirsu $version" -v
answers "Usage: $program \[options\] \[FILE\]" --help
grep -q -- "-v, --version" "$dir/out" || fail "tirsu --help names no --version"
answers "Tirsu $version" -style fusion -platform offscreen --version

refuses "Unknown option 'bogus'." --bogus
refuses "Unexpected argument 'b.tirsu'." a.tirsu b.tirsu
refuses "Unknown option 'bogus'." --help --bogus
refuses "Unknown option 'bogus'." -platform offscreen -session 1a2b --bogus evening.tirsu
refuses "Unknown option 'style'." -style
refuses "The game's name is empty." ""

[ "$failed" -eq 0 ] && echo "$program answers its command line without a display"
exit "$failed"
