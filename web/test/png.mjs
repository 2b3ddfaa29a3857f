// Reads the screenshots the browser takes (8-bit RGB or RGBA PNG, not interlaced) into pixels, to tell
// a drawn café from an empty or one-colour page. Uses node's zlib only.
import zlib from 'node:zlib';

export function decodePng(buffer) {
  const signature = '89504e470d0a1a0a';
  if (buffer.subarray(0, 8).toString('hex') !== signature) throw new Error('not a PNG file');
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.subarray(at + 4, at + 8).toString('latin1');
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6)) throw new Error('an unexpected PNG kind');
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * channels);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return {width, height, channels, pixels};
}

// How many different colours the picture has, and the share of its commonest one.
export function colourSummary({width, height, channels, pixels}) {
  const counts = new Map();
  for (let i = 0; i < width * height; i++) {
    const key = (pixels[i * channels] << 16) | (pixels[i * channels + 1] << 8) | pixels[i * channels + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let commonest = 0;
  for (const n of counts.values()) commonest = Math.max(commonest, n);
  return {colours: counts.size, commonestShare: commonest / (width * height)};
}

// The picture's mean brightness, 0 (black) to 255 (white).
export function meanBrightness({width, height, channels, pixels}) {
  let sum = 0;
  for (let i = 0; i < width * height; i++) {
    sum += 0.2126 * pixels[i * channels] + 0.7152 * pixels[i * channels + 1] + 0.0722 * pixels[i * channels + 2];
  }
  return sum / (width * height);
}
