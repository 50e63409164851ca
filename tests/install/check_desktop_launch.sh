#!/usr/bin/env bash
# The desktop entry as the desktop starts it: GLib's launcher (gio launch, as the file
# manager opens a saved game with it) with a PATH that holds none of the install's
# folders. The install goes to a prefix whose name needs the entry's quoting, and its
# program is replaced by one that writes down how it was started. Installed under /usr
# (staged with DESTDIR, as a package is), the entry names the program alone.
#   check_desktop_launch.sh <build folder> <scratch folder> <application id>
set -euo pipefail
build=$1 scratch=$2 id=$3
command -v gio >/dev/null || {
  echo "gio is missing (Debian package libglib2.0-bin): skipped"
  exit 77
}
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
rm -rf "$scratch"
mkdir -p "$scratch"

DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr >/dev/null
grep -qx 'Exec=tirsu %f' "$scratch/stage/usr/share/applications/$id.desktop" ||
  fail "installed under /usr, the entry does not start tirsu: $(grep '^Exec=' "$scratch/stage/usr/share/applications/$id.desktop")"

prefix="$scratch/my \"games\" & \$HOME's (local) ~copy"
cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/$id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
program="$prefix/bin/tirsu"
cat >"$program" <<'SCRIPT'
#!/bin/sh
printf '%s\n' "$0" "$@" >"$TIRSU_LAUNCH_RECORD.part" && mv "$TIRSU_LAUNCH_RECORD.part" "$TIRSU_LAUNCH_RECORD"
SCRIPT
game="$scratch/evening game.tirsu"
printf 'Tirsu game 1\nlevel 4\nmoves 2\n' >"$game"
record="$scratch/launched"
env -i PATH=/usr/bin:/bin HOME="$scratch" TIRSU_LAUNCH_RECORD="$record" \
  gio launch "$entry" "$game" || fail "gio launch failed"
# gio returns once the program has been started.
for _ in $(seq 100); do
  [ -f "$record" ] && break
  sleep 0.1
done
if [ -f "$record" ]; then
  printf '%s\n' "$program" "$game" | cmp -s - "$record" ||
    fail "the entry started: $(cat "$record")"
else
  fail "the entry started nothing: $(grep '^Exec=' "$entry")"
fi

[ "$failed" -eq 0 ] && echo "the desktop entry starts $program with the game to open"
exit "$failed"
