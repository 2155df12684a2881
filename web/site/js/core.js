// Varnel's core, built to WebAssembly, as the page uses it. This file only
// moves bytes in and out of the module's memory: what a save holds, whether
// it may be written, how a picture becomes a doodle and what a BMP file is,
// is decided in the core.
import createVarnelCore from './varnel-core.js';

export const kDoodleWidth = 192;
export const kDoodleHeight = 64;
export const kDoodlePixelCount = kDoodleWidth * kDoodleHeight;

// The games in the core's order; `name` as the window names them. The radio
// buttons choose between the first two; a save of an `earlier` game is
// written as its own game.
export const kGamePairs = [
  { id: 'BlackWhite2', number: 0, name: '黑2/白2' },
  { id: 'BlackWhite', number: 1, name: '黑/白' },
  { id: 'DiamondPearl', number: 2, name: '钻石/珍珠', earlier: true },
  { id: 'Platinum', number: 3, name: '白金', earlier: true },
  { id: 'HeartGoldSoulSilver', number: 4, name: '心金/魂银', earlier: true },
];

// What a check of a save before writing answered (the core's SaveCheck).
export const SaveCheck = Object.freeze({
  Ok: 0, OtherPair: 1, TooShort: 2, TableInvalid: 3, BothCopiesDamaged: 4, Failed: -1,
});

export class DoodleCore {
  constructor(module) {
    this.m = module;
    // Built with the core's drawing functions and PNG encoder.
    this.canDraw = typeof module._varnelDrawLine === 'function';
    this.canEncodePng = typeof module._varnelEncodePng === 'function';
    // The conversion methods beside the rule, by number: [{ number, name }].
    this.methods = typeof module._varnelConvertWith !== 'function' ? [] : Array.from(
      { length: module._varnelMethodCount() },
      (_, number) => ({ number, name: module.UTF8ToString(module._varnelMethodName(number)) }));
  }

  // The method the preview draws for a method while the user drags.
  previewMethod(number) {
    return this.m._varnelPreviewMethod(number);
  }

  // Whether a method samples areas of the picture unless told otherwise.
  samplesAreas(number) {
    return this.m._varnelDefaultResampling(number) === 1;
  }

  // The thresholds a method starts from where the user has not set them.
  defaultThresholds(number) {
    return this.withBuffer(8, (out) => {
      this.m._varnelDefaultThresholds(number, out);
      return { thresholdLow: this.m.HEAP32[out >> 2], thresholdHigh: this.m.HEAP32[(out >> 2) + 1] };
    });
  }

  static async load(options = {}) {
    return new DoodleCore(await createVarnelCore(options));
  }

  // Runs fn with `size` bytes of the module's memory, freed afterwards.
  withBuffer(size, fn) {
    const address = this.m._malloc(Math.max(size, 1));
    if (!address) throw new RangeError('out of memory');
    try {
      return fn(address);
    } finally {
      this.m._free(address);
    }
  }

  copyIn(bytes, fn) {
    return this.withBuffer(bytes.length, (address) => {
      this.m.HEAPU8.set(bytes, address);
      return fn(address);
    });
  }

  // A doodle is 12288 bytes, column by column: pixel (x, y) at x * 64 + y,
  // 0 paper, anything else ink.
  takeDoodle(fn) {
    return this.withBuffer(kDoodlePixelCount, (address) => {
      fn(address);
      return this.m.HEAPU8.slice(address, address + kDoodlePixelCount);
    });
  }

  takeBytes(handle) {
    try {
      const data = this.m._varnelBytesData(handle);
      return this.m.HEAPU8.slice(data, data + this.m._varnelBytesSize(handle));
    } finally {
      this.m._varnelBytesFree(handle);
    }
  }

  // The doodle a save's bytes show, the games (ids) it is a save of, and
  // what the core says of the file: its game, or that it is a save of none.
  // Raises RangeError when the module has no memory for the file.
  readSave(bytes) {
    let pairs = 0;
    const doodle = this.copyIn(bytes, (save) =>
      this.takeDoodle((out) => { pairs = this.m._varnelReadSave(save, bytes.length, out); }));
    if (pairs < 0) throw new RangeError('out of memory');
    const text = this.m.UTF8ToString(this.m._varnelMessage());
    return { doodle, pairs: kGamePairs.filter((p) => pairs & (1 << p.number)).map((p) => p.id), text };
  }

  // Checks the save for the pair and writes the doodle into it when the core
  // allows it: { check, text, bytes }, bytes the new save only when written.
  writeSave(bytes, doodle, pairId) {
    const pair = kGamePairs.find((p) => p.id === pairId);
    return this.copyIn(bytes, (save) => this.copyIn(doodle, (pixels) => this.withBuffer(4, (slot) => {
      const check = this.m._varnelWriteSave(save, bytes.length, pixels, pair.number, slot);
      const text = this.m.UTF8ToString(this.m._varnelMessage());
      const handle = this.m.HEAPU32[slot >> 2];
      return { check, text, bytes: handle ? this.takeBytes(handle) : null };
    })));
  }

  // The doodle as the window's export stores it, a 24-bit BMP file.
  encodeBmp(doodle) {
    return this.copyIn(doodle, (pixels) => this.takeBytes(this.m._varnelEncodeBmp(pixels)));
  }

  // The doodle as the window's PNG export stores it, 1 bit a pixel.
  encodePng(doodle) {
    return this.copyIn(doodle, (pixels) => this.takeBytes(this.m._varnelEncodePng(pixels)));
  }

  // A new doodle: the one given with a drawing function of the core applied,
  // one of DrawLine, DrawRectangle, DrawEllipse, FillRegion, InvertArea,
  // ClearArea, FlipHorizontal, FlipVertical, ShiftDoodle, with its numbers.
  draw(doodle, name, ...numbers) {
    return this.copyIn(doodle, (pixels) => {
      this.m[`_varnel${name}`](pixels, ...numbers);
      return this.m.HEAPU8.slice(pixels, pixels + kDoodlePixelCount);
    });
  }

  scaleOfZoomPosition(position) {
    return this.m._varnelScaleOfZoomPosition(position);
  }

  zoomPositionNearest(scale) {
    return this.m._varnelZoomPositionNearest(scale);
  }

  // Offsets and scale that fit the whole picture into the doodle, centred,
  // for a method by its number (where the core has methods).
  fit(width, height, method = 0) {
    return this.withBuffer(12, (out) => {
      this.m._varnelFit(width, height, method, out, out + 8);
      const words = this.m.HEAP32;
      return { offsetX: words[out >> 2], offsetY: words[(out >> 2) + 1], scale: this.m.HEAPF32[(out >> 2) + 2] };
    });
  }

  // How many bytes from a file's start pictureFormat() needs.
  get pictureSignatureSize() {
    return this.m._varnelPictureSignatureSize();
  }

  // The picture format a file's first bytes announce ('TIFF'), as the window
  // tells a picture from a save by its content; null for any other file.
  pictureFormat(start) {
    const name = this.copyIn(start, (address) =>
      this.m.UTF8ToString(this.m._varnelPictureFormat(address, start.length)));
    return name || null;
  }

  // A picture held in the module, filled by fill(view) with the browser's
  // straight RGBA bytes, top row first (fill may be async). Null when it does not fit in memory.
  async createPicture(width, height, fill) {
    const handle = this.m._varnelPictureCreate(width, height);
    if (!handle) return null;
    const picture = new CorePicture(this, handle, width, height);
    try {
      const address = this.m._varnelPicturePixels(handle);
      await fill((offset, length) => this.m.HEAPU8.subarray(address + offset, address + offset + length));
      this.m._varnelPictureReady(handle);
    } catch (error) {
      picture.free();
      throw error;
    }
    return picture;
  }
}

export class CorePicture {
  constructor(core, handle, width, height) {
    this.core = core;
    this.handle = handle;
    this.width = width;
    this.height = height;
  }

  // The doodle that the conversion rule makes with these options:
  // { thresholdLow, thresholdHigh, offsetX, offsetY, scale }, and where the
  // core has them, a method by its number with its tone controls:
  // { method, resampling (-1 the method's own), gamma, contrast, invert }.
  convert(options) {
    const m = this.core.m;
    const o = options;
    if (o.method === undefined || !this.core.methods.length) {
      return this.core.takeDoodle((out) => m._varnelConvert(this.handle, o.thresholdLow, o.thresholdHigh,
        o.offsetX, o.offsetY, o.scale, out));
    }
    return this.core.takeDoodle((out) => m._varnelConvertWith(this.handle, o.thresholdLow, o.thresholdHigh,
      o.offsetX, o.offsetY, o.scale, o.method, o.resampling ?? -1, o.gamma ?? 1, o.contrast ?? 0,
      Number(o.invert ?? false), out));
  }

  free() {
    if (this.handle) this.core.m._varnelPictureFree(this.handle);
    this.handle = 0;
  }
}
