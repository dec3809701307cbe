#!/usr/bin/env bash
# Runs a command against a real Secret Service: a private D-Bus session with
# gnome-keyring-daemon, its login keyring unlocked with a test password, kept in a
# throw-away folder. ZZ_TEST_KEYRING=1 tells the test to keep that session bus.
# Usage: run_with_keyring.sh <command> [arguments...]
set -euo pipefail
if [ -z "${ZZ_TEST_KEYRING:-}" ]; then
  exec env ZZ_TEST_KEYRING=1 dbus-run-session -- "$0" "$@"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -m 700 "$folder/runtime"
export XDG_DATA_HOME="$folder/data" XDG_RUNTIME_DIR="$folder/runtime"
eval "$(printf 'zz-test-keyring' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
# The daemon answers before it owns its bus name; a test asking earlier would have D-Bus
# start a second daemon, without the unlocked login keyring.
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q "boolean true" && break
  sleep 0.1
done
"$@"
