#!/usr/bin/env bash
# Builds the desktop client (Release) and runs it.
# Without arguments: the demo. A local table server (tools/table-server)
# serves the configuration, answers login, lobby and join and plays Vevi2
# rounds; the client plays host/demo-script.json on its own, from the loading
# screen to the home screen, into a lobby and a Vevi2 table, where it bets,
# squeezes, draws and sees the result, and writes a screenshot of each screen
# (and of the deal, the squeeze and the result) into a folder that is printed
# at the end. DEMO=veviplus plays host/demo-veviplus.json instead: into a
# Vevi Plus table against the house dealer, with shots of the deal, the
# squeeze and the result. DEMO=pokdeng plays host/demo-pokdeng.json: into a
# Pokdeng table against the house dealer, with shots of the deal, a draw turn
# and the result. DEMO=show plays host/demo-show.json: into a Show
# table of four, with shots of the deal, a turn on the betting panel, the
# swap and the result. DEMO=bohn plays host/demo-bohn.json: into a Bohn
# table, with shots of the betting, the deal and the result. DEMO=boogyi
# plays host/demo-boogyi.json: into a Boogyi table, with shots of the bet,
# the deal and arranging, and the result. DEMO=binh plays host/demo-binh.json: into a Binh
# table of four, where the player arranges automatically and submits, with
# shots of the arranging panel, the reveal and the settlement. DEMO=slot plays
# host/demo-slot.json: spins of the slot machine with shots of a spin and its
# winning lines. DEMO=baucua plays host/demo-baucua.json: a Bau Cua round with
# shots of the bets, the dice and the payout. DEMO=rummy plays
# host/demo-rummy.json: a Rummy table of three, where the player draws and
# discards, with shots of the grouped hand, a discard and the score board.
# DEMO=social plays host/demo-social.json: the mailbox and a read mail, a
# private chat, the home screen's ticker, world chat, friends and a profile,
# and invitations at a table. DEMO=progress plays host/demo-progress.json:
# the home screen's reward and settings popups (daily bonus, offers, free
# chips, settings, rankings, leaderboards, the own profile, the level, VIP
# and feedback tables), a shot of each. DEMO=quiz runs the offline arithmetic
# quiz alone (no server needed) from its splash to game over, with shots of a
# question and of the score. DEMO=wallet plays host/demo-wallet.json: the
# top-up (a card code), a cash-out, a safe deposit and a football bet, opened
# from the home screen. DEMO=reconnect plays host/demo-reconnect.json through
# a fault proxy (tools/fault-proxy): a Vevi2 round whose link goes silent
# after the deal and drops 22 s later, with shots of the frozen table, the
# reconnect message and the table restored.
# The social demo also shows a notice pushed by the tests' socket.io server
# on Node.js (tests/support/sio_server.js --news).
# Each demo also writes contact-sheet.png beside its shots folder: every shot
# in one grid (scripts/contact-sheet.sh does the same for any folder).
# Arguments go to the client after the demo's own (e.g. --size 1920x1080 for
# bigger screenshots). DEMO=off runs the client alone with the arguments as
# they are (it needs --settings FILE, e.g. host/settings.json against real
# servers, and runs until Ctrl-C or --frames N; its writable folder goes
# under /tmp unless --writable is given). "scripts/run.sh clean" removes
# this user's old demo folders (/tmp/vevi-demo.*).
# JOBS sets the build's parallel jobs (default: the number of processors).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

if [ "${1:-}" = clean ]; then
  # Every demo run leaves its folder under /tmp; this removes this user's.
  find /tmp -maxdepth 1 -name 'vevi-demo.*' -user "$(id -u)" -exec rm -rf {} + 2>/dev/null || true
  echo "removed this user's /tmp/vevi-demo.* folders"
  exit 0
fi
bash scripts/setup.sh
build="${BUILD_DIR:-build/release}"
jobs="${JOBS:-$(nproc)}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DENABLE_TESTS=OFF -DENABLE_BENCH=OFF >/dev/null
if [ "${DEMO:-}" = off ]; then
  # The client alone draws into no window and runs until it is stopped
  # (Ctrl-C) or until --frames N have passed; it needs real servers.
  has() { local a; for a in "${@:2}"; do [ "$a" = "$1" ] && return 0; done; return 1; }
  if ! has --settings "$@"; then
    cat >&2 <<'USAGE'
DEMO=off runs the client alone against the servers of a settings file; it
draws into no window and runs until stopped (Ctrl-C) or for --frames N, e.g.
  DEMO=off scripts/run.sh --settings host/settings.json --frames 600
Without --writable its settings go to a new folder under /tmp, printed at start.
USAGE
    exit 2
  fi
  cmake --build "$build" -j "$jobs" --target vevi_client
  extra=()
  if ! has --writable "$@"; then
    writable="$(mktemp -d /tmp/vevi-client.XXXXXX)"
    echo "writable folder (settings and downloads): $writable"
    extra=(--writable "$writable")
  fi
  exec "$build/host/vevi_client" ${extra[@]+"${extra[@]}"} "$@"
fi

demo_args=()
case "${DEMO:-vevi2}" in
  vevi2) demo_script=host/demo-script.json ;;
  veviplus) demo_script=host/demo-veviplus.json ;;
  pokdeng) demo_script=host/demo-pokdeng.json ;;
  show) demo_script=host/demo-show.json ;;
  bohn) demo_script=host/demo-bohn.json ;;
  boogyi) demo_script=host/demo-boogyi.json ;;
  binh) demo_script=host/demo-binh.json ;;
  slot) demo_script=host/demo-slot.json ;;
  baucua) demo_script=host/demo-baucua.json ;;
  rummy) demo_script=host/demo-rummy.json ;;
  social) demo_script=host/demo-social.json; notice_sio=1 ;;
  progress) demo_script=host/demo-progress.json; export VEVI_DEMO_PROGRESS=1 ;;
  quiz) demo_script=host/demo-quiz.json; demo_args=(--quiz); no_server=1 ;;
  wallet) demo_script=host/demo-wallet.json ;;
  reconnect) demo_script=host/demo-reconnect.json; fault=(--when '"evt":"lc"' --hold 22) ;;
  *) echo "unknown DEMO=${DEMO} (vevi2, veviplus, pokdeng, show, bohn, boogyi, binh, slot, baucua, rummy, social, progress, quiz, wallet, reconnect or off)" >&2; exit 2 ;;
esac
cmake --build "$build" -j "$jobs" --target vevi_client vevi_table_server vevi_contact_sheet ${fault+vevi_fault_proxy}
tmp="$(mktemp -d /tmp/vevi-demo.XXXXXX)"
mkdir -p "$tmp/writable" "$tmp/shots"

server_args=()
if [ -n "${notice_sio:-}" ]; then
  # The socket.io server greets with a notice and answers the login with a
  # configuration reload; the served configuration names it as both
  # telemetry servers and turns notices on. It ends when this script does.
  mkfifo "$tmp/sio.in"
  node tests/support/sio_server.js --news <"$tmp/sio.in" >"$tmp/sio.out" 2>"$tmp/sio.log" &
  sio_pid=$!
  exec 5>"$tmp/sio.in"
  for _ in $(seq 50); do grep -q '^PORT ' "$tmp/sio.out" && break; sleep 0.2; done
  sio_url="http://127.0.0.1:$(sed -n 's/^PORT //p' "$tmp/sio.out")"
  [ "$sio_url" != "http://127.0.0.1:" ] || { echo "the socket.io server did not start; its log:" >&2; cat "$tmp/sio.log" >&2; exit 1; }
  cp -r tools/table-server/docs "$tmp/docs"
  node -e 'const fs = require("fs"); const [file, url] = process.argv.slice(1);
    const c = JSON.parse(fs.readFileSync(file, "utf8"));
    Object.assign(c, {gamenotification: true, urlLogGame: url, u_SIO: url});
    fs.writeFileSync(file, JSON.stringify(c, null, 1));' "$tmp/docs/config3.json" "$sio_url"
  server_args=(--docs "$tmp/docs")
  echo "socket.io server: $sio_url (log: $tmp/sio.out)"
fi

settings_args=()
if [ -n "${no_server:-}" ]; then
  # The quiz plays offline: no table server.
  trap 'kill ${client_pid:-} 2>/dev/null || true' EXIT
else
# The server prints "HTTP=<base URL> GAME=<port>" first; it is stopped on exit.
mkfifo "$tmp/server.out"
"$build/tools/table-server/vevi_table_server" ${server_args[@]+"${server_args[@]}"} >"$tmp/server.out" 2>"$tmp/server.log" &
server_pid=$!
trap 'kill "$server_pid" ${sio_pid:-} 2>/dev/null || true; wait 2>/dev/null || true' EXIT
exec 3<"$tmp/server.out"
if ! read -r -t 10 first <&3; then
  echo "the table server did not start; its log:" >&2
  cat "$tmp/server.log" >&2
  exit 1
fi
http="$(sed -n 's/^HTTP=\([^ ]*\) .*/\1/p' <<<"$first")"
game_port="$(sed -n 's/.* GAME=\([0-9]*\)$/\1/p' <<<"$first")"
if [ -z "$http" ] || [ -z "$game_port" ]; then
  echo "unexpected first line from the table server: $first" >&2
  exit 1
fi
cat >"$tmp/settings.json" <<JSON
{
  "distribution_service": "$http",
  "tracking_service": "$http",
  "payment_service": "$http",
  "facebook_graph": "$http",
  "avatar_server": "$http",
  "links_url": "$http/links.json",
  "game_server": {"ip": "127.0.0.1", "ip_dm": "127.0.0.1"},
  "game_servers": {},
  "game_port": $game_port,
  "config_keys": {"channels": {"1": "text message", "3": "e-money", "4": "web card", "5": "prepaid code",
                               "7": "diamond", "store": "iap", "agency": "merchant"}}
}
JSON
echo "table server: $first (log: $tmp/server.log)"
if [ -n "${fault+x}" ]; then
  # The client reaches the game server through the fault proxy.
  mkfifo "$tmp/proxy.out"
  "$build/tools/fault-proxy/vevi_fault_proxy" --target "$game_port" "${fault[@]}" >"$tmp/proxy.out" 2>"$tmp/proxy.log" &
  proxy_pid=$!
  trap 'kill "$server_pid" "$proxy_pid" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
  exec 4<"$tmp/proxy.out"
  read -r -t 10 proxy_first <&4 || { echo "the fault proxy did not start" >&2; exit 1; }
  game_port="${proxy_first#PORT=}"
  sed -i "s/\"game_port\": [0-9]*/\"game_port\": $game_port/" "$tmp/settings.json"
  echo "fault proxy: port $game_port (log: $tmp/proxy.log)"
fi
  settings_args=(--settings "$tmp/settings.json")
fi
status=0
echo "demo $demo_script running (shots into $tmp/shots); a line for each shot:"
"$build/host/vevi_client" ${settings_args[@]+"${settings_args[@]}"} --writable "$tmp/writable" \
  --script "$demo_script" --shots "$tmp/shots" ${demo_args[@]+"${demo_args[@]}"} "$@" 2>"$tmp/client.log" &
client_pid=$!
trap 'kill ${server_pid:-} ${proxy_pid:-} ${sio_pid:-} "$client_pid" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
started=$SECONDS
seen=0
quiet_since=$SECONDS
while kill -0 "$client_pid" 2>/dev/null; do
  sleep 1
  shots=("$tmp/shots"/*.png)
  [ -e "${shots[0]}" ] || shots=()
  if [ "${#shots[@]}" -gt "$seen" ]; then
    newest="$(ls -1t "$tmp/shots" | head -n 1 || true)"
    seen=${#shots[@]}
    quiet_since=$SECONDS
    echo "  $((SECONDS - started)) s: $newest"
  elif [ $((SECONDS - quiet_since)) -ge 15 ]; then
    quiet_since=$SECONDS
    echo "  $((SECONDS - started)) s: waiting for the next step ($seen shots so far)"
  fi
done
wait "$client_pid" || status=$?
echo "client log: $tmp/client.log"
echo "screenshots: $tmp/shots"
ls -1 "$tmp/shots"
if compgen -G "$tmp/shots/*.png" >/dev/null; then
  "$build/tools/contact-sheet/vevi_contact_sheet" --out "$tmp/contact-sheet.png" "$tmp/shots"/*.png >/dev/null &&
    echo "contact sheet: $tmp/contact-sheet.png"
fi
older=$(find /tmp -maxdepth 1 -name 'vevi-demo.*' -user "$(id -u)" ! -path "$tmp" 2>/dev/null | wc -l)
if [ "$older" -gt 0 ]; then
  echo "$older older demo folders under /tmp (remove them with: scripts/run.sh clean, or rm -rf /tmp/vevi-demo.*)"
fi
if [ "$status" -ne 0 ]; then
  echo "the scripted run did not finish every step (exit $status); see the client log" >&2
fi
exit "$status"
