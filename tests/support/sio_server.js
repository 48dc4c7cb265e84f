#!/usr/bin/env node
// Test-side socket.io server on 127.0.0.1 with an ephemeral port.
//
//   node sio_server.js [--ping-interval MS] [--ping-timeout MS]
//                      [--tls CERT KEY] [--raw] [--news]
//
// The first stdout line is "PORT <n>". Every later line reports one thing
// the server saw. The process ends when its stdin closes.
//
// socket.io mode (default), namespace "/" and any "/name":
//   CONNECT <nsp> <handshake query as JSON>
//   EVENT <nsp> <JSON array: event name, then its arguments>
//   PONG <nsp>                     a pong from the client
//   DISCONNECT <nsp> <reason>
//   ACKED <nsp> <JSON of the ack arguments>
// Events the server acts on:
//   "echo"         emits "echo" back with the same arguments
//   "push"         {"event": name, "args": [...]} (or its JSON text): emits it
//   "send_message" sends the argument as a plain message (event "message")
//   "ask"          emits "ask" with the argument and waits for an ack
//   "close_me"     disconnects the client (socket.io disconnect, then close)
// With --news (the social demo, see demo_notice.js) every connection is
// greeted with an "event" holding a "news" notice, an "event" "login" is answered
// with an "event" holding "getcf", and plain HTTP requests get the notice's
// pictures.
//
// raw mode (--raw): a bare WebSocket server, no protocol. Lines:
//   RAWCONNECT <request URL>
//   RECV <JSON string of a text frame>
// Commands on stdin, one per line, for the latest connection:
//   SEND <JSON string>   sends that text frame
//   SENDBIN <text>       sends a binary frame
//   CLOSE                WebSocket close (1000)
//   END                  ends the TCP stream without a close frame
//   PAUSE                stops reading from the connection (a stalled peer)
'use strict';

const fs = require('fs');
const http = require('http');
const https = require('https');
const path = require('path');
const readline = require('readline');

const args = process.argv.slice(2);
const opts = { pingInterval: 25000, pingTimeout: 20000, tls: null, raw: false, news: false };
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--ping-interval') opts.pingInterval = Number(args[++i]);
  else if (args[i] === '--ping-timeout') opts.pingTimeout = Number(args[++i]);
  else if (args[i] === '--tls') opts.tls = { cert: fs.readFileSync(args[++i]), key: fs.readFileSync(args[++i]) };
  else if (args[i] === '--raw') opts.raw = true;
  else if (args[i] === '--news') opts.news = true;
}

function say(line) {
  process.stdout.write(line + '\n');
}

const demo = opts.news ? require('./demo_notice') : null;
const onHttp = demo ? demo.serveHttp : undefined;
const server = opts.tls ? https.createServer(opts.tls, onHttp) : http.createServer(onHttp);
let latest = null;

function handleCommand(line) {
  const space = line.indexOf(' ');
  const cmd = space < 0 ? line : line.slice(0, space);
  const rest = space < 0 ? '' : line.slice(space + 1);
  if (!latest) return;
  if (cmd === 'SEND') latest.send(JSON.parse(rest));
  else if (cmd === 'SENDBIN') latest.send(Buffer.from(rest), { binary: true });
  else if (cmd === 'CLOSE') latest.close(1000);
  else if (cmd === 'END') latest._socket.end();
  else if (cmd === 'PAUSE') latest._socket.pause();
}

if (opts.raw) {
  // The WebSocket library the socket.io server itself uses.
  const wsPath = require.resolve('ws', { paths: [path.dirname(require.resolve('engine.io'))] });
  const { WebSocketServer } = require(wsPath);
  const wss = new WebSocketServer({ server });
  wss.on('connection', (ws, req) => {
    latest = ws;
    say('RAWCONNECT ' + req.url);
    ws.on('message', (data, isBinary) => {
      if (!isBinary) say('RECV ' + JSON.stringify(data.toString('utf8')));
    });
    ws.on('error', () => {});
  });
} else {
  const { Server } = require('socket.io');
  const io = new Server(server, {
    transports: ['websocket'],
    pingInterval: opts.pingInterval,
    pingTimeout: opts.pingTimeout,
  });
  const onConnection = (socket) => {
    const nsp = socket.nsp.name;
    say('CONNECT ' + nsp + ' ' + JSON.stringify(socket.handshake.query));
    if (demo) socket.emit('event', demo.newsText((opts.tls ? 'https' : 'http') + '://127.0.0.1:' + server.address().port));
    socket.conn.on('packet', (packet) => {
      if (packet.type === 'pong') say('PONG ' + nsp);
    });
    socket.onAny((event, ...rest) => {
      say('EVENT ' + nsp + ' ' + JSON.stringify([event, ...rest]));
      if (event === 'echo') {
        socket.emit('echo', ...rest);
      } else if (event === 'push') {
        let order = rest[0];
        if (typeof order === 'string') order = JSON.parse(order);
        socket.emit(order.event, ...(order.args || []));
      } else if (event === 'send_message') {
        socket.send(rest[0]);
      } else if (event === 'ask') {
        socket.emit('ask', rest[0], (...ack) => say('ACKED ' + nsp + ' ' + JSON.stringify(ack)));
      } else if (event === 'close_me') {
        socket.disconnect(true);
      } else if (event === 'event' && demo && demo.isLogin(rest[0])) {
        socket.emit('event', demo.GETCF_TEXT);
      }
    });
    socket.on('disconnect', (reason) => say('DISCONNECT ' + nsp + ' ' + reason));
  };
  io.on('connection', onConnection);
  io.of(/^\/.+$/).on('connection', onConnection);
}

server.listen(0, '127.0.0.1', () => say('PORT ' + server.address().port));

const input = readline.createInterface({ input: process.stdin });
input.on('line', (line) => {
  try {
    handleCommand(line);
  } catch (e) {
    say('BADCOMMAND ' + JSON.stringify(String(e)));
  }
});
input.on('close', () => process.exit(0));
