// The offline copy: after the first visit the page and the game come from this cache when the
// network is away. Online, every file is asked of the server first (a cheap "not modified"
// when nothing changed), so a new build is never hidden behind an old copy.
'use strict';
const CACHE = 'bootbrawl';
// The program and its resources as the page fetches them: gzip copies where it unpacks them.
const packed = typeof DecompressionStream === 'function' && typeof TransformStream === 'function';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'services.js', 'manifest.webmanifest', 'icon.svg',
               'bootbrawl.js', ...['bootbrawl.wasm', 'bootbrawl.data'].map(f => (packed ? f + '.gz' : f))];

self.addEventListener('install', event => {
  // Registered once the game has loaded: what the page fetched is taken from the browser's cache
  // rather than downloaded twice.
  event.waitUntil(caches.open(CACHE)
    .then(cache => cache.addAll(FILES.map(f => new Request(f, { cache: 'force-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then(response => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then(cache => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })));
});
