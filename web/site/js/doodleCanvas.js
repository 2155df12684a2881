import { kDoodleWidth, kDoodleHeight } from './core.js';

// Black ink on white paper, one canvas pixel a doodle pixel.
export function drawDoodle(doodle, canvas) {
  if (canvas.width !== kDoodleWidth) canvas.width = kDoodleWidth;
  if (canvas.height !== kDoodleHeight) canvas.height = kDoodleHeight;
  const context = canvas.getContext('2d');
  const image = context.createImageData(kDoodleWidth, kDoodleHeight);
  const words = new Uint32Array(image.data.buffer);
  for (let x = 0; x < kDoodleWidth; ++x) {
    for (let y = 0; y < kDoodleHeight; ++y) {
      words[y * kDoodleWidth + x] = doodle[x * kDoodleHeight + y] ? 0xff000000 : 0xffffffff;
    }
  }
  context.putImageData(image, 0, 0);
}
