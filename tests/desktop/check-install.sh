#!/usr/bin/env bash
# check-install.sh BUILD_DIR ICON_LOOKUP APP_ID: installs the build into a folder of its own and
# checks what the desktop reads there.
set -u
build=$1 lookup=$2 id=$3
fail() { echo "FAIL: $*"; exit 1; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
prefix=$tree/usr
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
share=$prefix/share

entry=$share/applications/$id.desktop
[ -f "$entry" ] || fail "no desktop entry $id.desktop"
said=$(desktop-file-validate "$entry" 2>&1) && [ -z "$said" ] || fail "desktop-file-validate: $said"
for key in "Icon=$id" "StartupNotify=true" "Keywords=" "Categories="; do
  grep -q "^$key" "$entry" || fail "the desktop entry has no $key"
done
metainfo=$share/metainfo/$id.metainfo.xml
said=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $said"
# The tree as a whole: the metainfo's launchable found as the desktop entry it names.
said=$(appstreamcli validate-tree --no-net "$tree" 2>&1) || fail "appstreamcli validate-tree: $said"
grep -q "<id>$id</id>" "$metainfo" && grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not name $id and its desktop entry"
for binary in orvanto2 orvanto-render; do
  [ -x "$prefix/bin/$binary" ] || fail "$binary not installed"
  grep -q "<binary>$binary</binary>" "$metainfo" || fail "the metainfo does not provide $binary"
done

# The theme finds the icon at each size in an image of that size, from the installed tree.
found=$("$lookup" "$share/icons" "$id" 16 24 32 48 64 128 256) || fail "icon lookup: $found"
while read -r size file dims; do
  [[ $file == "$share/icons/hicolor/${size}x${size}/apps/$id.png" ]] && [ "$dims" = "${size}x${size}" ] ||
    fail "icon at $size: $file $dims"
done <<< "$found"
found=$("$lookup" "$share/icons" "$id-symbolic" 16) || fail "symbolic icon lookup: $found"
[[ $found == "16 $share/icons/hicolor/symbolic/apps/$id-symbolic.svg 16x16" ]] || fail "symbolic icon: $found"
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"

# The man pages, installed; what they say is checked against --help on its own.
for page in orvanto2 orvanto-render; do
  [ -f "$share/man/man1/$page.1.gz" ] || fail "no man page $page.1.gz"
done
echo "install ok"
