// Decoding a picture file in the browser into the straight RGBA bytes that
// the core converts, as the desktop decodes it: no colour management, no
// premultiplication, so a transparent pixel keeps the colour stored under it.

const kBitmapOptions = { colorSpaceConversion: 'none', premultiplyAlpha: 'none' };

export async function decodePicture(blob) {
  return createImageBitmap(blob, kBitmapOptions);
}

// Reads the bitmap's pixels through WebGL, which hands them over exactly as
// decoded; a 2D canvas keeps them premultiplied and so loses the colour of
// transparent pixels. Large pictures go through in tiles the size of the
// largest texture. Falls back to a 2D canvas where WebGL is not there.
export async function readPixels(bitmap, target) {
  const canvas = new OffscreenCanvas(1, 1);
  const gl = canvas.getContext('webgl2', { premultipliedAlpha: false, antialias: false, preserveDrawingBuffer: true });
  if (!gl) {
    readPixels2d(bitmap, target);
    return 'canvas';
  }
  const tileSize = Math.min(gl.getParameter(gl.MAX_TEXTURE_SIZE), 4096);
  const texture = gl.createTexture();
  const framebuffer = gl.createFramebuffer();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
  gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
  gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
  gl.pixelStorei(gl.PACK_ALIGNMENT, 1);
  gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
  try {
    for (let y = 0; y < bitmap.height; y += tileSize) {
      for (let x = 0; x < bitmap.width; x += tileSize) {
        const w = Math.min(tileSize, bitmap.width - x);
        const h = Math.min(tileSize, bitmap.height - y);
        const whole = w === bitmap.width && h === bitmap.height;
        const tile = whole ? bitmap : await createImageBitmap(bitmap, x, y, w, h, kBitmapOptions);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, tile);
        if (!whole) tile.close();
        gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
        if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) !== gl.FRAMEBUFFER_COMPLETE) throw new Error('framebuffer');
        // Row by row into the picture's own rows, top row first.
        const rows = new Uint8Array(w * h * 4);
        gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, rows);
        for (let row = 0; row < h; ++row) {
          target((y + row) * bitmap.width * 4 + x * 4, w * 4).set(rows.subarray(row * w * 4, (row + 1) * w * 4));
        }
      }
    }
  } finally {
    gl.deleteFramebuffer(framebuffer);
    gl.deleteTexture(texture);
    gl.getExtension('WEBGL_lose_context')?.loseContext();
  }
  return 'webgl';
}

function readPixels2d(bitmap, target) {
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(bitmap, 0, 0);
  const rows = Math.max(1, Math.floor(16777216 / (bitmap.width * 4)));
  for (let y = 0; y < bitmap.height; y += rows) {
    const h = Math.min(rows, bitmap.height - y);
    const data = context.getImageData(0, y, bitmap.width, h).data;
    target(y * bitmap.width * 4, data.length).set(data);
  }
}
