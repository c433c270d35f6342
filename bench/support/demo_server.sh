# Sourced after private_display.sh by the window benchmarks: `start_server OPTIONS...` starts
# the loopback demo server with those options (its output in $home/server.log) and points the
# client's configuration, tiles and geocoder at it; `stop_server` ends it.
server_pid=""
stop_server() { [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true; server_pid=""; }

start_server() {
  stop_server
  build/tests/orvel-nuv-demo-server --port 0 "$@" >"$home/server.log" 2>&1 &
  server_pid=$!
  local port=""
  for _ in $(seq 300); do
    port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$home/server.log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { echo "the demo server did not start" >&2; cat "$home/server.log" >&2; exit 1; }
  mkdir -p "$home/config/orvel-nuv"
  cat >"$home/config/orvel-nuv/config.json" <<JSON
{ "servers": [ {"id": "demo", "name": "Demo server", "url": "http://127.0.0.1:$port", "accounts": []} ],
  "active_server_id": "demo" }
JSON
  export ORVEL_NUV_TILE_URL="http://127.0.0.1:$port/tiles/{z}/{x}/{y}.png" ORVEL_NUV_GEOCODER_URL="http://127.0.0.1:$port"
}
