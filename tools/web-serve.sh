# Sourced by the web page's scripts: serve_site DIR LOG serves DIR on a free port of the loopback
# address (in $port; the server's process id in $server), stopped when the script ends (and by
# itself after 20 minutes), and returns once the page answers.
serve_site() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  timeout 1200 python3 -m http.server "$port" --bind 127.0.0.1 --directory "$1" >"$2" 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" 2>/dev/null && break
    sleep 0.1
  done
}
