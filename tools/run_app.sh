#!/usr/bin/env bash
# Installs what is missing, builds into build-app/ (apart from the tests' build/), starts
# the local backend with demo data and opens the program against it. Stops the backend
# when the program ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup_debian.sh"

build="$root/build-app"
"$root/tools/build.sh" "$build" -DZZ_BUILD_TESTS=OFF -DZZ_BUILD_BENCHMARKS=OFF

port=${ZZ_BACKEND_PORT:-8080}
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/zelvano-shop-backend"
mkdir -p "$data_dir"
"$build/tools/bin/shop_backend" --port "$port" --db "$data_dir/demo.db" --seed-demo &
backend=$!
trap 'kill $backend 2>/dev/null || true' EXIT
sleep 1
kill -0 "$backend" 2>/dev/null || { echo "the local backend did not start" >&2; exit 1; }

export ZZ_API_BASE_URL="http://127.0.0.1:$port"
# The backend also serves Firebase Authentication and Firestore the way their emulators do.
export FIREBASE_AUTH_EMULATOR_HOST="127.0.0.1:$port"
export FIRESTORE_EMULATOR_HOST="127.0.0.1:$port"
"$build/bundle/zelvano_zoduza_desktop" "$@"
