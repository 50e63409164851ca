#!/usr/bin/env bash
# Checks an install into a fresh prefix: every file where the desktop looks for it,
# named by the application's id, the icons those the picture generator drew, the
# desktop entry free of a fixed working folder, starting the installed program by its
# full path (the prefix is not /usr) and handing it the saved game to open.
#   check_install.sh <prefix> <source folder> <application id> <version>
set -euo pipefail
prefix=$1 source=$2 id=$3 version=$4
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

for file in bin/tirsu bin/tirsu-search share/tirsu/language.ini share/tirsu/fr/language.ini \
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  "share/mime/packages/$id.xml" share/man/man6/tirsu.6.gz share/man/man6/tirsu-search.6.gz \
  share/doc/tirsu/copyright share/doc/tirsu/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# Every catalogue of data/ (the English one and each language's), as it stands, and
# nothing else in the catalogues' folder.
for catalogue in "$source"/data/language.ini "$source"/data/*/language.ini; do
  file=${catalogue#"$source/data/"}
  cmp -s "$catalogue" "$prefix/share/tirsu/$file" || fail "the catalogue $file is not installed as it stands"
done
extra=$(cd "$prefix/share/tirsu" && find . -type f ! -name language.ini | sed 's|^\./||')
[ -z "$extra" ] || fail "other files among the catalogues: $extra"

for size in 16 22 24 32 48 64 128 256; do
  icon="share/icons/hicolor/${size}x${size}/apps/$id.png"
  cmp -s "$source/res/icons/tirsu-$size.png" "$prefix/$icon" || fail "$icon is not res/icons/tirsu-$size.png"
done
icon="share/icons/hicolor/scalable/apps/$id.svg"
cmp -s "$source/res/icons/tirsu.svg" "$prefix/$icon" || fail "$icon is not res/icons/tirsu.svg"
# Nothing else under the icon theme: no icon of another name or size.
extra=$(find "$prefix/share/icons" -type f ! -name "$id.png" ! -name "$id.svg" | sed "s|^$prefix/||")
[ -z "$extra" ] || fail "other icons installed: $extra"

entry="$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$entry" || fail "the desktop entry does not name the icon $id"
# The Exec value's words: the string value's backslashes undone, then its quoting,
# which within double quotes is the shell's (\", \`, \$ and \\ only).
exec_line=$(grep -m 1 '^Exec=' "$entry" || true)
value=${exec_line#Exec=}
value=${value//\\\\/\\}
eval "set -- $value"
[ "$#" -eq 2 ] && [ "${1//%%/%}" = "$prefix/bin/tirsu" ] && [ "$2" = "%f" ] ||
  fail "the desktop entry does not start $prefix/bin/tirsu with the file to open: $exec_line"
grep -qx "MimeType=application/x-tirsu-game;" "$entry" || fail "the desktop entry does not open saved games"
! grep -q '^Path=' "$entry" || fail "the desktop entry names a working folder"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not launch $id.desktop"
grep -q "<mediatype>application/x-tirsu-game</mediatype>" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not name the saved games' type"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's release is not version $version"
# The manual pages, as man reads them: no warning from groff.
for page in tirsu tirsu-search; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done

[ "$failed" -eq 0 ] && echo "installed as expected under $prefix"
exit "$failed"
