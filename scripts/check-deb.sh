#!/usr/bin/env bash
# Builds the release tree and its Debian packages (build/release/orvanto2_VERSION_ARCH.deb, the
# library liborvanto1 and its liborvanto-dev), then installs the program with apt-get into a
# fresh Debian 12 root made with debootstrap and runs `orvanto-render --version` there; then the
# library's development package, and asks pkg-config for it. Needs root (or sudo) and
# deb.debian.org.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
mirror=http://deb.debian.org/debian

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "check-deb.sh: debootstrap and chroot need root; run as root" >&2
    exit 1
  fi
}

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
rm -f "$build"/orvanto2_*.deb "$build"/liborvanto*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/orvanto2_*.deb)
runtime=$(echo "$build"/liborvanto1_*.deb)
dev=$(echo "$build"/liborvanto-dev_*.deb)
for package in "$deb" "$runtime" "$dev"; do
  echo "built $package"
  dpkg-deb -f "$package" Depends
done

export PATH=$PATH:/usr/sbin:/sbin
if ! command -v debootstrap >/dev/null 2>&1; then
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
fi

debian=$(mktemp -d "$root/build/debian12.XXXXXX")
chmod 755 "$debian"
cleanup() {
  as_root umount "$debian/proc" 2>/dev/null || true
  as_root rm -rf "$debian"
}
trap cleanup EXIT
echo "making a Debian 12 root in $debian"
as_root debootstrap --variant=minbase bookworm "$debian" "$mirror" >"$debian.log" 2>&1 ||
  { tail -n 20 "$debian.log" >&2; exit 1; }
rm -f "$debian.log"
# As a fresh installation has it: the release, its updates and security updates.
as_root tee "$debian/etc/apt/sources.list" >/dev/null <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
SOURCES
as_root mount -t proc proc "$debian/proc"
as_root cp "$deb" "$runtime" "$dev" "$debian/tmp/"
in_root() {
  as_root chroot "$debian" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"
}
echo "apt-get install ./$(basename "$deb") in it"
in_root sh -c "cd /tmp && apt-get update -qq && apt-get install -y -q ./$(basename "$deb")" >"$debian.log" 2>&1 ||
  { tail -n 20 "$debian.log" >&2; exit 1; }
grep '^Setting up orvanto2' "$debian.log"
rm -f "$debian.log"
echo "orvanto-render --version in Debian 12 says:"
in_root orvanto-render --version
in_root sh -c "printf 'a<b>b</b>' | orvanto-render --pieces"

echo "apt-get install ./$(basename "$runtime") ./$(basename "$dev") in it"
in_root sh -c "cd /tmp && apt-get install -y -q ./$(basename "$runtime") ./$(basename "$dev")" >"$debian.log" 2>&1 ||
  { tail -n 20 "$debian.log" >&2; exit 1; }
grep '^Setting up liborvanto' "$debian.log"
rm -f "$debian.log"
echo "pkg-config in Debian 12 finds:"
in_root pkg-config --modversion orvanto orvanto-gtk
