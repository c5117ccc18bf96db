#!/usr/bin/env bash
# The browser lane of ./test.sh: builds the game for the browser and plays it in headless Chromium
# (scripts/web/browser_test.cjs). It runs only where the web toolchain is already there: emcc,
# Chromium and the dependency cache that ./web.sh builds. Anywhere else it prints why it is
# skipped and exits 0, so the desktop tests never depend on it. BASTION_WEB_TESTS=0 skips it too.
# Screenshots go to build/web/browser-test/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$here/scripts/web/env.sh"

skip() { echo "Browser test skipped: $*" >&2; exit 0; }
[ "${BASTION_WEB_TESTS:-1}" != "0" ] || skip "BASTION_WEB_TESTS=0"
command -v emcc >/dev/null || skip "no emcc (./web.sh sets the web toolchain up)"
chromium_bin="${BASTION_CHROMIUM:-$(command -v chromium || true)}"
[ -n "$chromium_bin" ] || skip "no chromium (./web.sh sets the web toolchain up)"
command -v npm >/dev/null || skip "no npm (./web.sh sets the web toolchain up)"
"$here/scripts/web/deps.sh" --check || skip "the web libraries are not built yet (./web.sh builds them once)"

# puppeteer-core, as the lock file pins it, beside the libraries in the cache.
node_dir="$BASTION_WEB_CACHE/node-$(sha256sum "$here/scripts/web/package-lock.json" | cut -c1-16)"
if [ ! -f "$node_dir/.complete" ]; then
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  cp "$here/scripts/web/package.json" "$here/scripts/web/package-lock.json" "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund >&2)
  touch "$node_dir/.complete"
fi

start=$(date +%s)
"$here/web.sh" --build-only
echo "Browser build took $(($(date +%s) - start)) s" >&2
BASTION_CHROMIUM="$chromium_bin" NODE_PATH="$node_dir/node_modules" \
  node "$here/scripts/web/browser_test.cjs" "$here/build/web/app" "$here/build/web/browser-test"
