#!/usr/bin/env bash
# Install what is missing, build everything and run every test. Exits non-zero on any failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh" build/test RelWithDebInfo
cd "$here/build/test"
ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)" --timeout 600
