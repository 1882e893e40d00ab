// The page offline once visited: this service worker keeps a copy of every
// file of the page (the program's wasm and data among them). Each request
// goes to the server first, so that a new build is taken at once, and the
// answer is kept; when the server cannot be reached, the kept copy answers.
// The learner's working folder is not here: it is in the page's IndexedDB.
'use strict';

const kCache = 'morvante-page';
const kFiles = ['./', 'index.html', 'page.js', 'style.css', 'morvante.js', 'morvante.wasm', 'morvante.data',
  'manifest.webmanifest', 'icon.svg', 'icon-48.png', 'icon-256.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((answer) => {
    if (answer.ok) {
      const copy = answer.clone();
      event.waitUntil(caches.open(kCache).then((cache) => cache.put(request, copy)));
    }
    return answer;
  }, () => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
