#!/usr/bin/env bash
# Installs the Debian packages the game needs (when run as root) and configures + builds one build
# tree. Usage: scripts/setup.sh BUILD_DIR BUILD_TYPE [TARGET]   (no target: everything)
#          or: scripts/setup.sh --preset NAME [TARGET]          (a preset of CMakePresets.json)
# Builds with CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, else one per processor.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset=""
if [ "${1:-}" = "--preset" ]; then
  preset="$2"
  target="${3:-}"
else
  build_dir="$1"
  build_type="$2"
  target="${3:-}"
fi

packages=(g++ cmake ninja-build pkg-config
          libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev libsqlite3-dev nettle-dev
          nlohmann-json3-dev libfmt-dev libglm-dev libcli11-dev libstb-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          sqlite3 openssl python3)

. "$here/scripts/need_packages.sh"
need_packages "${packages[@]}"

jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
if [ -n "$preset" ]; then
  (cd "$here" && cmake --preset "$preset") >&2
  build=(cmake --build --preset "$preset")
else
  cmake -S "$here" -B "$here/$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" >&2
  build=(cmake --build "$here/$build_dir")
fi
if [ -n "$target" ]; then
  (cd "$here" && "${build[@]}" --parallel "$jobs" --target "$target") >&2
else
  (cd "$here" && "${build[@]}" --parallel "$jobs") >&2
fi
