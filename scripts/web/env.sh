# Shared settings of the web scripts (sourced, not run).
# Debian's emscripten finds its JavaScript packages here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Where the built libraries, the browser-test packages and the source packages live: outside the
# source tree, so a fresh clone finds them built.
export BASTION_WEB_CACHE="${BASTION_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bastion-web}"
# Node 20 rejects the flag emcmake passes its test runner; fetch stays off so emscripten's
# generated code reads files as it expects.
export BASTION_NODE="$(command -v node 2>/dev/null || echo node);--no-experimental-fetch"
