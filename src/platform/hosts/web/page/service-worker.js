'use strict';
// Keeps the page's bundle so that it opens and runs without a network after
// the first visit. Every request goes to the network first, so that a new
// build is used as soon as it is served; its answer replaces the kept copy.
// Without a network the kept copy answers.
const kCache = 'vekraum-bundle';
const kBundle = ['./', 'index.html', 'page.css', 'storage.js', 'print_view.js', 'page.js', 'keys.js', 'vekraum.js',
                 'vekraum.wasm', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(kCache).then(cache => cache.addAll(kBundle)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => event.waitUntil(self.clients.claim()));

async function answer(request) {
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (error) {
    const kept = await cache.match(request, {ignoreSearch: true});
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
