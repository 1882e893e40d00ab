// Serves the built page on 127.0.0.1, for scripts/web.sh and the page's
// browser tests. A file is sent compressed with gzip where the browser says
// it accepts that (Accept-Encoding) and compressing makes it smaller; each
// file is compressed once and kept until it changes.
//
//   node serve-page.mjs DIR PORT
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

function acceptsGzip(header) {
  return (header || '').split(',').some((part) => {
    const [coding, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return (coding === 'gzip' || coding === '*') && !(q && Number(q.slice(2)) === 0);
  });
}

// Serves `dir` at `port` (0: a free one); resolves to {url, close}. close()
// ends the connections the browser keeps open, too.
export function servePage(dir, port = 0) {
  const compressed = new Map();  // path -> {mtime, bytes}
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    } catch {
      res.writeHead(400);
      res.end();
      return;
    }
    const file = join(dir, path.endsWith('/') ? path + 'index.html' : path);
    try {
      const facts = await stat(file);
      let body = await readFile(file);
      const headers = { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream', 'Vary': 'Accept-Encoding',
        'Cache-Control': 'no-cache' };
      if (acceptsGzip(req.headers['accept-encoding'])) {
        let kept = compressed.get(file);
        if (!kept || kept.mtime !== facts.mtimeMs) {
          kept = { mtime: facts.mtimeMs, bytes: gzipSync(body, { level: 9 }) };
          compressed.set(file, kept);
        }
        if (kept.bytes.length < body.length) {
          body = kept.bytes;
          headers['Content-Encoding'] = 'gzip';
        }
      }
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
  })));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  const { url } = await servePage(dir, Number(port));
  console.log(`Serving the page at ${url} (Ctrl+C stops)`);
}
