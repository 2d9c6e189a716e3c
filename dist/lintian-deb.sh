#!/bin/bash
# Lintian on the package that make-deb.sh built; any error fails, warnings are shown.
# Usage: lintian-deb.sh LINTIAN DEB_DIR
set -euo pipefail

"$1" --fail-on error --display-level '>=warning' "$2"/*.deb
