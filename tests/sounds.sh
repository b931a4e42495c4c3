#!/usr/bin/env bash
# The sounds in the repository are the very bytes that their script makes.
set -euo pipefail
SOUNDS=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$SOUNDS/make_sounds.sh" "$out"
for f in fall boing wall; do
    cmp "$SOUNDS/$f.wav" "$out/$f.wav"
done
echo "the three sounds are made again byte for byte"
