# Installs the Debian packages named (sourced by the web scripts): through apt-get when root,
# otherwise prints the one line to run and stops.
need_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y --no-install-recommends "${missing[@]}" >&2; then
      apt-get update >&2
      apt-get install -y --no-install-recommends "${missing[@]}" >&2
    fi
  else
    echo "Missing packages. Run this once, then try again:" >&2
    echo "sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi
}

# What building for the browser needs: the compiler, the tools that fetch and build the libraries
# from Debian's source packages, and the header-only libraries and fonts taken as they are.
WEB_BUILD_PACKAGES=(emscripten cmake ninja-build pkg-config make python3 tcl dpkg-dev
                    debian-archive-keyring nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev
                    fonts-dejavu-core)
# And the browser that opens the page and that the browser test drives. Node.js and npm count as
# there when their commands are (a machine may have them from elsewhere, npm bundled).
WEB_TEST_PACKAGES=(chromium)
command -v node >/dev/null || WEB_BUILD_PACKAGES+=(nodejs)
command -v npm >/dev/null || WEB_TEST_PACKAGES+=(npm)
