#!/usr/bin/env bash
# Checks how the graph library and the GUI library divide: libtessal needs no Qt, libtessal-gui
# links libtessal and reaches its type registries there instead of holding registry instances of
# its own.
set -euo pipefail
lib=$1/lib
if readelf -d "$lib/libtessal.so" | grep 'libQt5' > /dev/null; then
  echo "libtessal.so needs Qt" >&2
  exit 1
fi
# (grep reads all its input, so that pipefail sees no broken pipe)
readelf -d "$lib/libtessal-gui.so" | grep 'Shared library: \[libtessal.so' > /dev/null
defined=$(nm -D --defined-only -C "$lib/libtessal-gui.so" | grep -E 'Singleton<tessal::(Vertex|Edge)TypeManager>|tessal::(Vertex|Edge)TypeManager::getInstance' || true)
if [ -n "$defined" ]; then
  echo "libtessal-gui.so defines the type registries' instances itself:" >&2
  echo "$defined" >&2
  exit 1
fi
nm -D --undefined-only -C "$lib/libtessal-gui.so" | grep 'tessal::VertexTypeManager::getInstance()' > /dev/null
echo "libtessal: no Qt; libtessal-gui: links libtessal and uses its registries"
