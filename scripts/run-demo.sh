#!/usr/bin/env bash
# Placeholder until the host program exists: builds and reports.
set -euo pipefail
echo "The station host program is not built yet."
