// The social demo's notice, for sio_server.js --news: the "news" message the
// server greets every connection with, the two pictures it names (drawn here
// as PNG files, served by the same HTTP server) and the "getcf" order that
// answers a logged-in client's "login", so the client reloads its
// configuration, rebuilds the home screen and shows the queued notice.
'use strict';

const zlib = require('zlib');

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// RGBA pixels (width * height * 4 bytes) as a PNG file.
function encodePng(width, height, rgba) {
  const raw = Buffer.alloc((width * 4 + 1) * height);
  for (let y = 0; y < height; ++y) {
    raw[y * (width * 4 + 1)] = 0;
    rgba.copy(raw, y * (width * 4 + 1) + 1, y * width * 4, (y + 1) * width * 4);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// 5x7 capitals and signs for the pictures' titles.
const GLYPHS = {
  A: ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
  B: ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
  C: ['01110', '10001', '10000', '10000', '10000', '10001', '01110'],
  D: ['11110', '10001', '10001', '10001', '10001', '10001', '11110'],
  E: ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
  G: ['01110', '10001', '10000', '10111', '10001', '10001', '01111'],
  H: ['10001', '10001', '10001', '11111', '10001', '10001', '10001'],
  I: ['01110', '00100', '00100', '00100', '00100', '00100', '01110'],
  K: ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
  L: ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
  N: ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
  O: ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
  P: ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
  R: ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
  S: ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
  T: ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
  U: ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
  V: ['10001', '10001', '10001', '10001', '10001', '01010', '00100'],
  W: ['10001', '10001', '10001', '10101', '10101', '10101', '01010'],
  Y: ['10001', '10001', '01010', '00100', '00100', '00100', '00100'],
  0: ['01110', '10001', '10011', '10101', '11001', '10001', '01110'],
  2: ['01110', '10001', '00001', '00010', '00100', '01000', '11111'],
  '+': ['00000', '00100', '00100', '11111', '00100', '00100', '00000'],
  '%': ['11001', '11010', '00010', '00100', '01000', '01011', '10011'],
  ' ': ['00000', '00000', '00000', '00000', '00000', '00000', '00000'],
};

class Picture {
  constructor(width, height) {
    this.width = width;
    this.height = height;
    this.rgba = Buffer.alloc(width * height * 4);
  }
  set(x, y, [r, g, b, a = 255]) {
    if (x < 0 || y < 0 || x >= this.width || y >= this.height) return;
    const i = (y * this.width + x) * 4;
    this.rgba[i] = r;
    this.rgba[i + 1] = g;
    this.rgba[i + 2] = b;
    this.rgba[i + 3] = a;
  }
  // Vertical blend from top to bottom colour inside a frame of frameWidth.
  fill(top, bottom, frame, frameWidth) {
    for (let y = 0; y < this.height; ++y) {
      const t = y / (this.height - 1);
      const mix = top.map((c, k) => Math.round(c + (bottom[k] - c) * t));
      for (let x = 0; x < this.width; ++x) {
        const edge = Math.min(x, y, this.width - 1 - x, this.height - 1 - y);
        this.set(x, y, edge < frameWidth ? frame : mix);
      }
    }
  }
  // Text centred on row centreY, each glyph dot a scale x scale square.
  text(line, centreY, scale, colour) {
    const advance = 6 * scale;
    let x = Math.round((this.width - (line.length * advance - scale)) / 2);
    const top = Math.round(centreY - (7 * scale) / 2);
    for (const ch of line) {
      const glyph = GLYPHS[ch] || GLYPHS[' '];
      for (let gy = 0; gy < 7; ++gy)
        for (let gx = 0; gx < 5; ++gx)
          if (glyph[gy][gx] === '1')
            for (let dy = 0; dy < scale; ++dy)
              for (let dx = 0; dx < scale; ++dx) this.set(x + gx * scale + dx, top + gy * scale + dy, colour);
      x += advance;
    }
  }
  png() {
    return encodePng(this.width, this.height, this.rgba);
  }
}

function noticePicture() {
  const p = new Picture(640, 400);
  p.fill([92, 30, 120], [28, 18, 64], [238, 190, 60], 8);
  p.text('WEEKEND BONUS', 110, 7, [255, 214, 90]);
  p.text('+20% CHIPS', 200, 6, [255, 255, 255]);
  p.text('ON EVERY TOP UP', 270, 4, [210, 200, 240]);
  return p.png();
}

function buttonPicture() {
  const p = new Picture(240, 76);
  p.fill([96, 200, 96], [30, 120, 40], [20, 70, 24], 4);
  p.text('GET CHIPS', 38, 4, [255, 255, 255]);
  return p.png();
}

const PICTURES = { '/notice.png': noticePicture, '/notice_button.png': buttonPicture };

// Answers the pictures; anything else gets an empty JSON object (the
// client's tracking-host probe). Socket.io's own paths never come here.
function serveHttp(req, res) {
  const make = PICTURES[req.url.split('?')[0]];
  const body = make ? make() : Buffer.from('{}');
  res.writeHead(200, { 'Content-Type': make ? 'image/png' : 'application/json', 'Content-Length': body.length });
  res.end(body);
}

// The "news" text, naming the pictures under base (http://host:port).
function newsText(base) {
  return JSON.stringify({
    event: 'news',
    data: [
      {
        type: 20,
        _id: 'demo-weekend-bonus',
        allowClose: true,
        url: base + '/notice.png',
        arrButton: [{ type: '', btn: base + '/notice_button.png', pos: [0, -0.32], showTextButton: false }],
      },
    ],
  });
}

const GETCF_TEXT = JSON.stringify({ event: 'getcf' });

// Whether an "event" argument (an object or its JSON text) is the behaviour
// client's "login".
function isLogin(arg) {
  let record = arg;
  if (typeof record === 'string') {
    try {
      record = JSON.parse(record);
    } catch (e) {
      return false;
    }
  }
  return record !== null && typeof record === 'object' && record.event === 'login';
}

module.exports = { serveHttp, newsText, isLogin, GETCF_TEXT };
