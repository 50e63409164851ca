#!/usr/bin/env bash
# The Debian package as a packager checks it: built by CPack from the build folder,
# named tirsu_<version>_<arch>.deb, holding exactly the files it should (dpkg-deb -c),
# its control fields and the dependencies dpkg-shlibdeps gave it, clean for lintian
# (no error, no warning), and its program run from a throwaway root (dpkg -x), where
# it answers its command line and names the version the metainfo and the changelog
# name too. The package and the root stay in the scratch folder for the tests after.
#   check_package.sh <build folder> <source folder> <scratch folder> <version> <application id>
set -euo pipefail
build=$1 source=$2 scratch=$3 version=$4 id=$5
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || {
    echo "$tool is missing (Debian packages cmake, dpkg-dev, lintian): skipped"
    exit 77
  }
done
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
rm -rf "$scratch"
mkdir -p "$scratch"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"
  echo "FAILED: cpack -G DEB"
  exit 1
}
package="$scratch/tirsu_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || {
  echo "FAILED: no $(basename "$package"); cpack wrote: $(cd "$scratch" && ls ./*.deb 2>/dev/null)"
  exit 1
}

# The files: those of an install under /usr, the programs in /usr/games, and nothing
# else; each catalogue of data/ among them.
expected=(usr/games/tirsu usr/games/tirsu-search
  usr/share/doc/tirsu/copyright usr/share/doc/tirsu/changelog.gz
  usr/share/man/man6/tirsu.6.gz usr/share/man/man6/tirsu-search.6.gz
  "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
  "usr/share/mime/packages/$id.xml" "usr/share/icons/hicolor/scalable/apps/$id.svg")
for icon in "$source"/res/icons/tirsu-*.png; do
  size=${icon##*/tirsu-}
  size=${size%.png}
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
while IFS= read -r catalogue; do
  expected+=("usr/share/tirsu/${catalogue#"$source/data/"}")
done < <(find "$source/data" -name language.ini)
dpkg-deb -c "$package" >"$scratch/contents"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$scratch/contents" | sort >"$scratch/files"
printf '%s\n' "${expected[@]}" | sort >"$scratch/expected"
if ! cmp -s "$scratch/expected" "$scratch/files"; then
  fail "the package's files differ from those expected (< expected, > in the package):"
  diff "$scratch/expected" "$scratch/files" | grep '^[<>]' || true
fi
awk '$2 != "root/root" { print "FAILED: not owned by root: " $6 }' "$scratch/contents" | grep . && failed=1
awk '$1 ~ /^-/ && $6 ~ /usr\/games\// && $1 != "-rwxr-xr-x" { print "FAILED: mode " $1 ": " $6 }
     $1 ~ /^-/ && $6 !~ /usr\/games\// && $1 != "-rw-r--r--" { print "FAILED: mode " $1 ": " $6 }' \
  "$scratch/contents" | grep . && failed=1

# The control fields; the dependencies are those of the libraries the programs link.
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = tirsu ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends," == *", $library ("* ]] || fail "Depends names no $library (with its version): $depends"
done

# lintian: no error and no warning; what it only mentions (I:) is in the log.
if ! lintian --fail-on error,warning --display-info "$package" >"$scratch/lintian.log" 2>&1; then
  fail "lintian:"
  grep -v '^N:' "$scratch/lintian.log" || true
fi

# The package's program, run from a throwaway root.
root="$scratch/root"
dpkg -x "$package" "$root"
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/games/tirsu" --version) ||
  fail "usr/games/tirsu --version failed"
[ "$answer" = "Tirsu $version" ] || fail "usr/games/tirsu --version says '$answer'"
answer=$("$root/usr/games/tirsu-search" --version) || fail "usr/games/tirsu-search --version failed"
[ "$answer" = "tirsu-search $version" ] || fail "usr/games/tirsu-search --version says '$answer'"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's release is not $version"
first=$(gzip -dc "$root/usr/share/doc/tirsu/changelog.gz" | head -n 1)
[[ "$first" == "tirsu ($version) "* ]] || fail "the changelog begins '$first'"
grep -qx 'Exec=/usr/games/tirsu %f' "$root/usr/share/applications/$id.desktop" ||
  fail "the desktop entry: $(grep '^Exec=' "$root/usr/share/applications/$id.desktop")"

[ "$failed" -eq 0 ] && echo "$(basename "$package") built, checked by lintian and run from $root"
exit "$failed"
