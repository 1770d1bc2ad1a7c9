#!/usr/bin/env bash
# Sets up everything, builds the optimised preset and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --workflow --preset release
