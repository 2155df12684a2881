// Keeps the page's own files, so that after its first visit the page opens
// and works with no network at all. scripts/build-web.sh writes in the list
// of the site's files and a hash of their content: a build that changes any
// of them is a new version, which installs itself beside the one in use and
// waits until the page asks for it (the user's "reload").
const kVersion = '@SITE_VERSION@';
const kFiles = ['@SITE_FILES@'];
const kCache = `varnel-${kVersion}`;
const kScope = new URL('./', self.location.href).href;
const kPage = new URL('index.html', kScope).href;

self.addEventListener('install', (event) => {
  // Past the browser's own cache, which may still hold the version before.
  const requests = kFiles.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('varnel-') && name !== kCache) await caches.delete(name);
    }
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(kScope)) return;
  event.respondWith(cacheFirst(request));
});

async function cacheFirst(request) {
  const cache = await caches.open(kCache);
  // The page under its folder's address too, and with any query, as an
  // installed page's start may add one.
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  const isPage = request.mode === 'navigate' && (url.href === kScope || url.href === kPage);
  const kept = isPage ? await cache.match(kPage) : await cache.match(request);
  return kept ?? fetch(request);
}
