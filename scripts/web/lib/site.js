// Serves a built site on loopback for the browser tests: files by path, `/` as index.html, 404 for the
// rest. `drop` and `replace` let a check make one file go missing or serve other bytes in its place.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml', '.css': 'text/css',
};

async function serve(root) {
  const base = path.resolve(root);
  const overrides = new Map(); // URL path -> null (missing) or a Buffer
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/\/$/, '/index.html');
    const file = path.join(base, path.normalize(name));
    const type = TYPES[path.extname(file)] || 'application/octet-stream';
    if (overrides.has(name)) {
      const body = overrides.get(name);
      if (body === null) res.writeHead(404).end();
      else res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' }).end(body);
      return;
    }
    if (!file.startsWith(base) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    root: base,
    drop: (name) => overrides.set(name, null),
    replace: (name, bytes) => overrides.set(name, Buffer.from(bytes)),
    restore: () => overrides.clear(),
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

module.exports = { serve };
