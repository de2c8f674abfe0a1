// The box set's service worker: it keeps the page's files, so that after the first visit the page
// loads and plays with no network.
//
// Each version keeps its files in a store of its own, named by the version, and serves only from
// that store: the page, its start, its look and the program, all of one version. A new version
// is stored whole while it installs (the browser fetches this file afresh at each visit and
// installs it when it differs); should any of its files fail to come, the install fails, its
// store is dropped and the version that was there goes on serving, whole. Only once a new
// version's store is complete does it take over and remove the stores of the versions before it.
const store = 'tolvane-%VERSION%';
const files = [%FILES%];

// Every file of this version, or none: the store is dropped when a file fails to come.
function storeEveryFile() {
  return caches.open(store)
    .then(cache => cache.addAll(files))
    .catch(error => caches.delete(store).then(() => { throw error; }));
}

function storeIsWhole() {
  return caches.open(store)
    .then(cache => Promise.all(files.map(file => cache.match(file))))
    .then(found => found.every(Boolean));
}

self.addEventListener('install', event => {
  event.waitUntil(storeEveryFile().then(() => self.skipWaiting()));
});

// The stores of other versions go once this one is whole, never before.
self.addEventListener('activate', event => {
  event.waitUntil(storeIsWhole()
    .then(whole => whole ? caches.keys() : [])
    .then(names => Promise.all(names.filter(name => name.startsWith('tolvane-') && name !== store)
                                    .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// This version's files from its own store; anything else from the network. A visit to the page
// gets this version's page, whose files are all in the store; a newer version, installed
// meanwhile, serves its own page at the next visit.
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  const kept = caches.open(store).then(cache => request.mode === 'navigate'
    ? cache.match('./')
    : cache.match(request, { ignoreVary: true }));
  event.respondWith(kept.then(response => response || fetch(request)));
});
