#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks its headers: the library's internal
# headers (tessal_internal_headers in src/) and the stand-in layers built into libtessal are not
# installed, and the installed headers compile against the installed tree alone.
set -euo pipefail
build=$1
sources=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tessal-headers-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failed=0
fail() {
  echo "check-headers: $*" >&2
  failed=1
}

cmake --install "$build" --prefix "$prefix" > "$work/install.log"
include=$prefix/include

while IFS= read -r header; do
  [ -n "$header" ] || continue
  [ -f "$sources/$header" ] || fail "internal header $header is not in the source tree"
  [ ! -e "$include/tessal/$header" ] || fail "internal header tessal/$header is installed"
done < "$build/tessal-internal-headers.txt"

# The stand-ins that libtessal holds leave no library or header of their own.
for path in include/gexf include/snapnet include/vardek/util; do
  [ ! -e "$prefix/$path" ] || fail "$path is installed"
done
for library in "$prefix"/lib/libvardek-util.* "$prefix"/lib/libtessal-gexf.*; do
  [ ! -e "$library" ] || fail "${library#"$prefix"/} is installed"
done

# Every installed header, in one translation unit per library, with nothing but the installed tree
# and what pkg-config names for it: a public header that includes an internal one does not compile.
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
compiles() { # <package> <find arguments>...
  local package=$1
  shift
  (cd "$include" && find "$@" -name '*.hpp' -print | sort) | sed 's/.*/#include <&>/' > "$work/$package.cpp"
  [ -s "$work/$package.cpp" ] || fail "no header of $package is installed"
  # shellcheck disable=SC2046
  g++ -fsyntax-only -x c++ $(pkg-config --cflags "$package") "$work/$package.cpp" ||
    fail "the installed headers of $package do not compile"
}
compiles tessal tessal -path tessal/gui -prune -o
if [ -f "$prefix/lib/pkgconfig/tessal-gui.pc" ]; then
  compiles tessal-gui tessal/gui
fi

exit "$failed"
