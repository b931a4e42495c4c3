#!/usr/bin/env bash
# validate.sh desktop FILE | metainfo FILE: runs the validator that desktops and software
# centres rely on and fails when it fails or says anything at all, hints and pedantic notes
# included.
set -u
kind=$1
file=$2
case "$kind" in
desktop)
    out=$(desktop-file-validate "$file" 2>&1)
    status=$?
    ;;
metainfo)
    out=$(appstreamcli validate --pedantic --no-net --no-color "$file" 2>&1)
    status=$?
    # On success its only output is the closing "Validation was successful." line.
    out=$(printf '%s\n' "$out" | grep -v -E '^[^[:alnum:]]*Validation was successful\.$' | grep -v '^$')
    ;;
*)
    echo "usage: $0 desktop|metainfo FILE" >&2
    exit 2
    ;;
esac
if [ "$status" -ne 0 ] || [ -n "$out" ]; then
    printf '%s\n' "$out"
    echo "FAIL: $file: the validator ended with status $status or had something to say"
    exit 1
fi
echo "$file: valid, no messages"
