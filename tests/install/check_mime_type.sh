#!/usr/bin/env bash
# Checks the installed file type of saved games as the desktop reads it: the
# package file, built into a MIME database of its own by update-mime-database (of
# shared-mime-info, which appstream brings), gives the type its glob, its magic, its
# parent and its comments. update-mime-database ends well also when it cannot parse
# a file or skips what it does not know, so what it built is what is checked.
#   check_mime_type.sh <prefix> <application id>
set -euo pipefail
prefix=$1 id=$2
type=application/x-tirsu-game
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

command -v update-mime-database >/dev/null || {
  echo "FAILED: update-mime-database is missing (Debian package shared-mime-info)"
  exit 1
}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/mime/packages"
cp "$prefix/share/mime/packages/$id.xml" "$dir/mime/packages/"
# The database is outside the folders the desktop searches, which it would say.
if ! XDG_DATA_HOME="$dir" XDG_DATA_DIRS="$dir" update-mime-database "$dir/mime" >"$dir/log" 2>&1; then
  fail "update-mime-database failed"
fi
[ -s "$dir/log" ] && fail "update-mime-database said: $(cat "$dir/log")"

database=$dir/mime
grep -qx "50:$type:\*\.tirsu" "$database/globs2" || fail "no glob *.tirsu for $type"
grep -qx "$type text/plain" "$database/subclasses" || fail "$type is not a kind of text/plain"
grep -qx "$type:$id" "$database/icons" || fail "$type does not show the icon $id"
# The magic file, as the shared MIME database specifies it: a section of priority
# and type, then each match: offset, '=', the length in two bytes, the bytes.
printf '%b' 'MIME-Magic\0\n[50:application/x-tirsu-game]\n' \
  '>0=\0\x0bTirsu game \n' '>0=\0\x0e\xef\xbb\xbfTirsu game \n' >"$dir/magic"
cmp -s "$dir/magic" "$database/magic" ||
  fail "the magic does not look for \"Tirsu game \" at the start, with or without a byte order mark"
description="$database/${type}.xml"
grep -qs "<comment>Tirsu game</comment>" "$description" || fail "no English comment"
grep -qs '<comment xml:lang="fr">Partie de Tirsu</comment>' "$description" || fail "no French comment"

[ "$failed" -eq 0 ] && echo "the file type $type is read as expected"
exit "$failed"
