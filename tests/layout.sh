#!/usr/bin/env bash
# layout.sh SOURCE_DIR: the parts of the program include one another in one direction only,
# with no include loops (see layout.py).
exec python3 "$(dirname "$0")/layout.py" "$@"
