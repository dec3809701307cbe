#!/usr/bin/env bash
# Installs what is missing, builds into build-app/ (apart from the tests' build/), starts
# Firebase's Authentication emulator with the demo owner and the local backend with demo
# data, and opens the program against them. Stops both when the program ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup_debian.sh"

build="$root/build-app"
"$root/tools/build.sh" "$build" -DZZ_BUILD_TESTS=OFF -DZZ_BUILD_BENCHMARKS=OFF
project=$(sed -n 's/^ZZ_FIREBASE_PROJECT_ID:STRING=//p' "$build/CMakeCache.txt")

emulator="$build/auth-emulator"
backend=""
stop_all() {
  if [ -n "$backend" ]; then kill "$backend" 2>/dev/null || true; fi
  node "$root/tools/firebase/auth_emulator.js" stop "$emulator"
}
trap stop_all EXIT
node "$root/tools/firebase/auth_emulator.js" start "$emulator" "$project"

port=${ZZ_BACKEND_PORT:-8080}
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/zelvano-shop-backend"
mkdir -p "$data_dir"
"$build/tools/bin/shop_backend" --port "$port" --db "$data_dir/demo.db" --seed-demo \
  --firebase-project "$project" --firebase-tokens emulator &
backend=$!
sleep 1
kill -0 "$backend" 2>/dev/null || { echo "the local backend did not start" >&2; exit 1; }

export ZZ_API_BASE_URL="http://127.0.0.1:$port"
# Authentication is Firebase's own emulator; the backend serves Firestore the way its emulator does.
export FIREBASE_AUTH_EMULATOR_HOST
FIREBASE_AUTH_EMULATOR_HOST=$(cat "$emulator/host")
export FIRESTORE_EMULATOR_HOST="127.0.0.1:$port"
"$build/bundle/zelvano_zoduza_desktop" "$@"
