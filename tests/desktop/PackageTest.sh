#!/usr/bin/env bash
# Builds the Debian package from the finished build and checks that it holds exactly
# the files `cmake --install` puts in place, under /usr, with library dependencies
# found by dpkg-shlibdeps.  Usage: PackageTest.sh CMAKE CPACK BUILD_DIR
set -euo pipefail
cmake=$1 cpack=$2 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
debs=("$work"/package/wobbletrone_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single .deb in ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}

"$cmake" --install "$build" --prefix "$work/root/usr" >/dev/null
(cd "$work/root" && find . ! -type d | sort) >"$work/installed"
# dpkg-deb lists "mode owner size date time path"; directories end in "/".
dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$work/packaged"
if ! diff -u "$work/installed" "$work/packaged"; then
  echo "FAIL: the package's files differ from the installed ones (- installed, + packaged)" >&2
  exit 1
fi

depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libsdl2-2.0-0 libc6; do
  [[ $depends == *"$library"* ]] || { echo "FAIL: Depends lacks $library: $depends" >&2; exit 1; }
done
[[ $(dpkg-deb --field "$deb" Version) == 0.5~alpha ]] || { echo "FAIL: version" >&2; exit 1; }
echo "$(basename "$deb"): $(wc -l <"$work/packaged") files, Depends: $depends"
