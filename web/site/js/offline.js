// The page as an installed app: the service worker (sw.js) keeps the page's
// files for use with no network, and a new version, once it has installed
// itself in the background, is announced; it runs when the user reloads.

// Registers the worker; `notice` is shown, with `reloadButton` in it, while a
// new version waits. Nothing is kept where the browser allows no worker (a
// page opened from a file): the page works as before.
export async function keepPageOffline(notice, reloadButton) {
  if (!('serviceWorker' in navigator)) return;
  let registration;
  try {
    registration = await navigator.serviceWorker.register('sw.js');
  } catch {
    return;
  }
  let reloading = false;
  const offer = (worker) => {
    notice.hidden = false;
    reloadButton.onclick = () => {
      reloading = true;
      worker.postMessage('activate');
    };
  };
  // Reloads once the waiting version has taken over, and only when asked:
  // another tab's reload must not start this page afresh.
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (reloading) location.reload();
  });
  // The first version of all is no update: it keeps the files for next time.
  const isUpdate = () => navigator.serviceWorker.controller !== null;
  if (registration.waiting && isUpdate()) offer(registration.waiting);
  registration.addEventListener('updatefound', () => {
    const worker = registration.installing;
    worker?.addEventListener('statechange', () => {
      if (worker.state === 'installed' && isUpdate()) offer(worker);
    });
  });
  // An installed page may stay open for days: it looks again whenever it is
  // brought back to the front.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') registration.update().catch(() => {});
  });
}
