#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, then builds and runs a consumer project
# against it once through find_package(tessal) and once through pkg-config tessal; the same for
# the GUI library (find_package(tessal COMPONENTS gui), pkg-config tessal-gui) when it was built.
# The graph library's consumer must not need Qt.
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
if LD_LIBRARY_PATH="$work/prefix/lib" ldd "$work/pc-consumer" "$work/prefix/lib/libtessal.so" | grep 'libQt5' > /dev/null; then
  echo "check-consumer: libtessal or its consumer needs Qt" >&2
  exit 1
fi

if [ ! -f "$build/tessal-gui.pc" ]; then
  exit 0
fi
# The GUI consumers run headless through the GUI test runner (which also suppresses Qt's own
# leaks in the sanitizer build).
run_gui=("$source_dir/../support/run-gui-test")
export TESSAL_GUI_PLATFORM=offscreen
test -f "$work/prefix/include/tessal/gui/dialogs/IODialog.hpp"
test ! -e "$work/prefix/include/tessal/gui/AddVertexDialog.ui"
cmake -S "$source_dir/gui-consumer" -B "$work/gui-cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" > /dev/null
cmake --build "$work/gui-cmake-build" > /dev/null
LD_LIBRARY_PATH="$work/prefix/lib" "${run_gui[@]}" "$work/gui-cmake-build/gui-consumer"
# shellcheck disable=SC2046,SC2086
g++ $flags -o "$work/gui-pc-consumer" "$source_dir/gui-consumer/main.cpp" $(pkg-config --cflags --libs tessal-gui)
LD_LIBRARY_PATH="$work/prefix/lib" "${run_gui[@]}" "$work/gui-pc-consumer"
