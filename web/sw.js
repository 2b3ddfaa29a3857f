// Keeps this build of the game for offline play. tools/web.sh writes the build's version and its
// file list below; a new build is a new cache, and the old ones are removed once it takes over.
'use strict';
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'catcafe-' + VERSION;

self.addEventListener('install', (event) => {
  // Fetched afresh, past the browser's own HTTP cache, so no file of an older build slips in.
  const fresh = FILES.map((file) => new Request(file, {cache: 'reload'}));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('catcafe-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The game's own files come from the cache (they belong to this version); the page's address with
// any parameters is the page itself. Anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let path = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (path === null) return;
  if (path === '') path = 'index.html';
  if (!FILES.includes(path)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(path).then((hit) => hit || fetch(event.request))));
});
