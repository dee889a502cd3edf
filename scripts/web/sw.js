// The site for a second visit and offline: every file of one version in a cache of that version's own.
// A new version is fetched whole into a new cache while the old one still serves; it takes over only
// once no page of the old version is open, and then deletes the old caches, so no page mixes versions.
'use strict';
const VERSION = '@SITE_VERSION@';
const CACHE = 'plonkett-' + VERSION;
const FILES = @SITE_CACHED@;

self.addEventListener('install', (event) => {
  // Straight from the server: a copy the browser kept may belong to another version.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('plonkett-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Any address of the page (a query a launcher adds, index.html) is this version's page.
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key))
    .then((hit) => hit || fetch(request)));
});
