// The pixel font's table is a file of its own, fetched the first time the
// font is used, so that the page loads as fast without it.
let loading = null;

// Resolves once core has the pixel font; fetches its table at most once.
export function pixelFontReady(core, url = new URL('pixel-font.bin', import.meta.url)) {
  if (core.hasPixelFont()) return Promise.resolve();
  loading ??= fetch(url)
    .then((response) => {
      if (!response.ok) throw new Error(`${url}: ${response.status}`);
      return response.arrayBuffer();
    })
    .then((table) => {
      if (!core.loadPixelFont(new Uint8Array(table))) throw new Error(`${url}: not a pixel font`);
    })
    .catch((error) => {
      loading = null;  // asked again on the next use
      throw error;
    });
  return loading;
}
