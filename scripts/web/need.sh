# The Debian packages the web build and its browser test need (sourced by the web scripts).
. "$(dirname "${BASH_SOURCE[0]}")/../need_packages.sh"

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
