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

# Every installed header, in one translation unit, with nothing but the installed tree and what
# pkg-config names for it: a public header that includes an internal one does not compile.
(cd "$include" && find tessal -name '*.hpp' | sort) | sed 's/.*/#include <&>/' > "$work/all.cpp"
[ -s "$work/all.cpp" ] || fail "no header is installed"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# shellcheck disable=SC2046
g++ -fsyntax-only -x c++ $(pkg-config --cflags tessal) "$work/all.cpp" || fail "the installed headers do not compile"

exit "$failed"
