#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, then builds and runs a consumer project
# against it once through find_package(tessal) and once through pkg-config tessal.
set -euo pipefail
build=$1
# Extra compiler and linker flags for the consumer (the sanitizer build needs its runtime there too).
flags=${TESSAL_CONSUMER_FLAGS:-}
source_dir=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tessal-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"

cmake -S "$source_dir/consumer" -B "$work/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" > /dev/null
cmake --build "$work/cmake-build" > /dev/null
LD_LIBRARY_PATH="$work/prefix/lib" "$work/cmake-build/consumer"

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
test "$(realpath -m "$(pkg-config --variable=sharedir tessal)")" = "$(realpath -m "$work/prefix/share/tessal")"
# shellcheck disable=SC2046,SC2086
g++ $flags -o "$work/pc-consumer" "$source_dir/consumer/main.cpp" $(pkg-config --cflags --libs tessal)
LD_LIBRARY_PATH="$work/prefix/lib" "$work/pc-consumer"
