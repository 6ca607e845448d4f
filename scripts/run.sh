#!/usr/bin/env bash
# Installs what is missing, builds KADRIX and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
scripts/build.sh
exec build/bin/kadrix "$@"
