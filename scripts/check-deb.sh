#!/usr/bin/env bash
# Builds the Debian packages (build/deb, installed under /usr with Debian's hardening flags) and
# checks them: lintian finds no error and no warning; in a fresh Debian 12 root made with
# debootstrap they install with apt-get, the program runs, liborvanto needs no GTK, and the
# library's examples are built there against the installed packages only, as the README says,
# and run (the widget's under Xvfb, from C and from Python). Needs root (or sudo) and deb.debian.org.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/deb
mirror=http://deb.debian.org/debian
export PATH=$PATH:/usr/sbin:/sbin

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

"$root/scripts/setup.sh" lintian debootstrap
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# shellcheck disable=SC2153
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DORVANTO_BENCHMARKS=OFF -DCMAKE_C_FLAGS="$CFLAGS $CPPFLAGS" \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS $CPPFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS"
rm -f "$build"/*.deb
# CPack warns of the maintainer scripts the libraries' packages leave out on purpose.
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
packages=("$build"/*.deb)
for package in "${packages[@]}"; do
  echo "built $(basename "$package"): $(dpkg-deb -f "$package" Depends)"
done

echo "lintian:"
lintian --info --fail-on error,warning "${packages[@]}"
echo "lintian: no errors, no warnings"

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
as_root mkdir -p "$debian/tmp/debs" "$debian/tmp/source"
as_root cp "${packages[@]}" "$debian/tmp/debs/"
# The examples and the scripts that drive them, nothing built.
as_root cp -r "$root/examples" "$debian/tmp/source/"
as_root mkdir -p "$debian/tmp/source/tests"
as_root cp -r "$root/tests/library" "$root/tests/view" "$debian/tmp/source/tests/"
in_root() {
  as_root chroot "$debian" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"
}
# install WHAT PACKAGES...: apt-get install in the root, the log shown only on failure.
install() {
  local what=$1
  shift
  echo "apt-get install $what in it"
  in_root sh -c "cd /tmp/debs && apt-get install -y -q --no-install-recommends $*" >"$debian.log" 2>&1 ||
    { tail -n 20 "$debian.log" >&2; exit 1; }
  grep -E '^Setting up (orvanto|liborvanto|gir1.2-orvanto)' "$debian.log" || true
  rm -f "$debian.log"
}
in_root apt-get update -qq
install "the program" ./orvanto2_*.deb
echo "orvanto-render --version in Debian 12 says:"
in_root orvanto-render --version
in_root sh -c "printf 'a<b>b</b>' | orvanto-render --pieces"
in_root sh -c "printf 'a<b>b</b>' | orvanto-render -f pdf | head -c 5" | grep -qx '%PDF-' ||
  { echo "orvanto-render -f pdf wrote no PDF" >&2; exit 1; }
in_root ls /usr/share/man/man1/orvanto2.1.gz /usr/share/man/man1/orvanto-render.1.gz

install "the libraries, their development files and the widget's introspection" ./liborvanto1_*.deb \
  ./liborvanto-gtk1_*.deb ./liborvanto-dev_*.deb ./liborvanto-gtk-dev_*.deb ./gir1.2-orvanto-1.0_*.deb
echo "ldd /usr/lib/x86_64-linux-gnu/liborvanto.so.1:"
in_root ldd /usr/lib/x86_64-linux-gnu/liborvanto.so.1 | tee "$debian.ldd"
if grep -E 'lib(gtk|gdk)-3' "$debian.ldd"; then
  echo "liborvanto.so.1 needs GTK" >&2
  exit 1
fi
rm -f "$debian.ldd"
echo "pkg-config in Debian 12 finds:"
in_root pkg-config --modversion orvanto orvanto-gtk

install "a compiler and what the examples' runs need" g++ pkg-config xvfb xauth xdotool
echo "the README's commands build the examples there:"
in_root sh -c 'cd /tmp/source && mkdir -p build &&
  c++ -std=c++17 -o build/render-png examples/render-png.cpp $(pkg-config --cflags --libs orvanto) \
    -Wl,-rpath,$(pkg-config --variable=libdir orvanto) &&
  cc -o build/markup-view examples/markup-view.c $(pkg-config --cflags --libs orvanto-gtk) \
    -Wl,-rpath,$(pkg-config --variable=libdir orvanto-gtk)'
in_root /tmp/source/tests/library/run-examples.sh /tmp/source/build /tmp/source /usr/bin/orvanto-render
install "Python's GObject bindings" python3-gi
echo "the Python example, through the installed typelib:"
in_root /tmp/source/tests/view/with-xvfb.sh /tmp/source/tests/library/click-markup-view.sh \
  /tmp/source/examples/markup-view.py
echo "the packages install and work in Debian 12"
