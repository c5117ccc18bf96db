#!/usr/bin/env bash
# Install what is missing, build a release build and start the game. Extra arguments go to the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/scripts/setup.sh" --preset release bastion
exec "$here/build/release/app/bastion" "$@"
