#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the libraries for WebAssembly from
# Debian's source packages (cached outside the tree, skipped when current), builds the game with
# the "web" CMake preset and serves build/web/app on 127.0.0.1.
# Usage: ./web.sh [--port N] [--build-only]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
port=8765
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --build-only) serve=0; shift ;;
    *) echo "usage: ./web.sh [--port N] [--build-only]" >&2; exit 2 ;;
  esac
done

. "$here/scripts/web/env.sh"
. "$here/scripts/web/need.sh"
need_packages "${WEB_BUILD_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"

BASTION_WEB_DEPS="$("$here/scripts/web/deps.sh")"
export BASTION_WEB_DEPS
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
(cd "$here" && cmake --preset web >&2 && cmake --build --preset web --parallel "$jobs" >&2)

out="$here/build/web/app"
# Packed copies for the server to send to browsers that take gzip.
for f in bastion.wasm bastion.data bastion.js; do
  [ "$out/$f.gz" -nt "$out/$f" ] || gzip -9 -k -f "$out/$f"
done
wasm_raw=$(stat -c %s "$out/bastion.wasm")
wasm_gz=$(stat -c %s "$out/bastion.wasm.gz")
echo "Built $out: bastion.wasm $((wasm_raw / 1024)) KiB ($((wasm_gz / 1024)) KiB gzipped)," \
     "bastion.data $(( $(stat -c %s "$out/bastion.data") / 1024)) KiB" >&2
[ "$serve" -eq 1 ] || exit 0
exec python3 "$here/scripts/web/serve.py" "$out" "$port"
