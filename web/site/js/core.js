// Varnel's core, built to WebAssembly, as the page uses it. This file only
// moves bytes in and out of the module's memory: what a save holds, whether
// it may be written, how a picture becomes a doodle and what a BMP file is,
// is decided in the core.
import createVarnelCore from './varnel-core.js';

export const kDoodleWidth = 192;
export const kDoodleHeight = 64;
export const kDoodlePixelCount = kDoodleWidth * kDoodleHeight;

// The games in the core's order. The radio buttons choose between the first
// two; a save of an `earlier` game is written as its own game.
export const kGamePairs = [
  { id: 'BlackWhite2', number: 0 },
  { id: 'BlackWhite', number: 1 },
  { id: 'DiamondPearl', number: 2, earlier: true },
  { id: 'Platinum', number: 3, earlier: true },
  { id: 'HeartGoldSoulSilver', number: 4, earlier: true },
];

// What a check of a save before writing answered (the core's SaveCheck).
export const SaveCheck = Object.freeze({
  Ok: 0, OtherPair: 1, TooShort: 2, TableInvalid: 3, BothCopiesDamaged: 4, Failed: -1,
});

export class DoodleCore {
  constructor(module) {
    this.m = module;
  }

  // The core's messages in the page's language from now on: translations
  // holds [Chinese, translation] for each of the core's texts.
  useTranslations(translations) {
    const bytes = new TextEncoder().encode(translations.flat().map((text) => `${text}\0`).join(''));
    this.copyIn(bytes, (address) => this.m._varnelUseTranslations(address, bytes.length));
  }

  // The conversion methods by number, the rule first: [{ number, name, label }],
  // the label in the core's language.
  methods() {
    return Array.from({ length: this.m._varnelMethodCount() }, (_, number) => ({
      number,
      name: this.m.UTF8ToString(this.m._varnelMethodName(number)),
      label: this.m.UTF8ToString(this.m._varnelMethodLabel(number)),
    }));
  }

  // The positions of the options dialog's controls: { threshold, zoom,
  // gamma, contrast }, each { min, max }.
  controlRanges() {
    return this.withBuffer(32, (out) => {
      this.m._varnelControlRanges(out);
      const words = this.m.HEAP32.subarray(out >> 2, (out >> 2) + 8);
      const range = (i) => ({ min: words[2 * i], max: words[2 * i + 1] });
      return { threshold: range(0), zoom: range(1), gamma: range(2), contrast: range(3) };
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

  // The pixel font: its table (js/pixel-font.bin, see pixelFont.js) taken
  // in; false when the bytes are not one.
  loadPixelFont(bytes) {
    return this.copyIn(bytes, (address) => this.m._varnelPixelFontLoad(address, bytes.length)) === 1;
  }

  hasPixelFont() {
    return this.m._varnelPixelFontLoaded() === 1;
  }

  // The text in the pixel font at 8, 12 or 16 pixels, as a mask { width,
  // height, bits }, cut at reach pixels from its left; null before the
  // font is loaded or for another size.
  pixelText(text, size, { reach = 0x7fffffff, bold = false } = {}) {
    const utf8 = new TextEncoder().encode(text);
    return this.withBuffer(8, (dimensions) => this.copyIn(utf8, (address) => {
      const handle = this.m._varnelPixelText(address, utf8.length, size, reach, Number(bold), dimensions);
      if (!handle) return null;
      const bits = this.takeBytes(handle);
      return { width: this.m.HEAP32[dimensions >> 2], height: this.m.HEAP32[(dimensions >> 2) + 1], bits };
    }));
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

  // The editor's tables as the core lists them, in its order: tools { id,
  // key }, commands { id, keys: [{ key, ctrl, shift }], keyText }, keys as a
  // keyboard event names them (KeyboardEvent.key, letters in lower case) and
  // keyText the first as the core writes it ("Ctrl+I"); patterns { id, name,
  // tile } with tile { size, bits } the pattern's top left corner; the
  // brush's sizes { min, max }; the view's zooms { minZoom, maxZoom,
  // gridFromZoom }.
  editTables() {
    const m = this.m;
    const tools = Array.from({ length: m._varnelToolCount() }, (_, number) => ({
      number, id: m.UTF8ToString(m._varnelToolId(number)), key: String.fromCharCode(m._varnelToolKey(number)).toLowerCase(),
    }));
    const commands = Array.from({ length: m._varnelCommandCount() }, (_, number) => {
      const names = m.UTF8ToString(m._varnelCommandKeys(number)).split('; ').filter((k) => k);
      return { number, id: m.UTF8ToString(m._varnelCommandId(number)), keys: names.map(keyOfPortableName), keyText: names[0] ?? '' };
    });
    const kTile = 8;
    const patterns = Array.from({ length: m._varnelPatternCount() }, (_, number) => ({
      number,
      id: m.UTF8ToString(m._varnelPatternId(number)),
      name: m.UTF8ToString(m._varnelPatternName(number)),
      tile: {
        size: kTile,
        bits: this.withBuffer(kTile * kTile, (out) => {
          m._varnelPatternTile(number, kTile, out);
          return m.HEAPU8.slice(out, out + kTile * kTile);
        }),
      },
    }));
    const [minBrush, maxBrush, minZoom, maxZoom, gridFromZoom] = this.withBuffer(20, (out) => {
      m._varnelEditorLimits(out);
      return Array.from(m.HEAP32.subarray(out >> 2, (out >> 2) + 5));
    });
    return {
      tools, commands, patterns, undoSteps: m._varnelUndoSteps(), brush: { min: minBrush, max: maxBrush },
      view: { minZoom, maxZoom, gridFromZoom },
    };
  }

  // The view's zoom steps, by the core's rules: the next in and out, and
  // the step nearest to any zoom (a pinch's).
  nextZoomIn(zoom) {
    return this.m._varnelNextZoomIn(Math.round(zoom));
  }

  nextZoomOut(zoom) {
    return this.m._varnelNextZoomOut(Math.round(zoom));
  }

  // The zoom and the canvas's top left in its view (negative once
  // scrolled) after zooming to `zoom` with the doodle pixel under the anchor
  // kept under it, in a view of the size given.
  zoomAbout(placement, zoom, anchor, view) {
    return this.withBuffer(12, (address) => {
      const words = this.m.HEAP32.subarray(address >> 2, (address >> 2) + 3);
      words.set([placement.zoom, placement.x, placement.y]);
      this.m._varnelZoomAbout(address, zoom, Math.round(anchor.x), Math.round(anchor.y), view.width, view.height);
      const [newZoom, x, y] = this.m.HEAP32.subarray(address >> 2, (address >> 2) + 3);
      return { zoom: newZoom, x, y };
    });
  }

  nearestZoom(zoom) {
    return this.m._varnelNearestZoomStep(zoom);
  }

  // The pixel font's sizes, in pixels.
  pixelFontSizes() {
    return Array.from({ length: this.m._varnelPixelFontSizeCount() }, (_, i) => this.m._varnelPixelFontSize(i));
  }

  // A new edit session over an empty doodle, held until free().
  createSession() {
    return new EditSession(this, this.m._varnelSessionCreate());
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

// A picture traced over in the editor, its placement and opacity held in
// the core; the page decodes and draws it.
export class ReferencePicture {
  constructor(core, width, height) {
    this.core = core;
    this.handle = core.m._varnelReferenceCreate(width, height);
  }

  // A change by its name in the core, with its numbers: SetOpacity,
  // SetShown, SetZoomPosition, ResetZoom, MoveBy.
  change(name, ...numbers) {
    this.core.m[`_varnelReference${name}`](this.handle, ...numbers);
  }

  // { opacity, shown, zoomPosition, area: { x, y, width, height } in doodle pixels }.
  state() {
    const m = this.core.m;
    return this.core.withBuffer(48, (out) => {
      m._varnelReferenceRead(this.handle, out, out + 16);
      const [opacity, shown, zoomPosition] = m.HEAP32.subarray(out >> 2, (out >> 2) + 3);
      const [x, y, width, height] = m.HEAPF64.subarray((out + 16) >> 3, ((out + 16) >> 3) + 4);
      return { opacity, shown: shown !== 0, zoomPosition, area: { x, y, width, height } };
    });
  }

  free() {
    if (this.handle) this.core.m._varnelReferenceFree(this.handle);
    this.handle = 0;
  }
}

export class CorePicture {
  constructor(core, handle, width, height) {
    this.core = core;
    this.handle = handle;
    this.width = width;
    this.height = height;
  }

  // The doodle that the choices (ConversionChoices) make of the picture;
  // while a drag goes on, with the picture moved by dx, dy more; moving while
  // the user drags or moves a control, when a slow method gives way to a
  // quick one that looks much like it.
  convert(choices, { dx = 0, dy = 0, moving = false } = {}) {
    return this.core.takeDoodle((out) => this.core.m._varnelConvertChoices(this.handle, choices.handle, dx, dy,
      Number(moving), out));
  }

  free() {
    if (this.handle) this.core.m._varnelPictureFree(this.handle);
    this.handle = 0;
  }
}

// The conversion options as the options dialog edits them, held in the core
// with the rules that tie the controls together: the page forwards each
// change and shows the state read back.
export class ConversionChoices {
  constructor(core) {
    this.core = core;
    this.handle = core.m._varnelChoicesCreate();
  }

  // A change by its name in the core, with its numbers: SetThresholdLow,
  // SetThresholdHigh, SetZoomPosition, ResetZoom, ResetOffset, MoveBy, Fit,
  // BeginPinch, PinchTo, SetMethod, SetAreaSampling, SetGammaPosition,
  // SetContrast, SetInvert.
  change(name, ...numbers) {
    this.core.m[`_varnelChoices${name}`](this.handle, ...numbers);
  }

  // What the controls show.
  state() {
    const m = this.core.m;
    return this.core.withBuffer(44, (out) => {
      m._varnelChoicesRead(this.handle, out, out + 40);
      const [thresholdLow, thresholdHigh, offsetX, offsetY, zoomPosition, method, areaSampling, gammaPosition,
        contrast, invert] = m.HEAP32.subarray(out >> 2, (out >> 2) + 10);
      return {
        thresholdLow, thresholdHigh, offsetX, offsetY, zoomPosition, method, gammaPosition, contrast,
        areaSampling: areaSampling !== 0,
        invert: invert !== 0,
        scale: m.HEAPF32[(out >> 2) + 10],
        zoomLabel: m.UTF8ToString(m._varnelChoicesZoomLabel(this.handle)),
        gammaLabel: m.UTF8ToString(m._varnelChoicesGammaLabel(this.handle)),
      };
    });
  }

  free() {
    if (this.handle) this.core.m._varnelChoicesFree(this.handle);
    this.handle = 0;
  }
}

// Keys as Qt names them portably ("Ctrl+Shift+Z", "Del", "Left") as a
// keyboard event does.
const kKeyNames = {
  Del: 'Delete', Ins: 'Insert', Esc: 'Escape', Return: 'Enter', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp',
  Down: 'ArrowDown',
};

function keyOfPortableName(name) {
  // The key is what follows the last "+" that joins: "Ctrl++" is Ctrl and "+".
  const parts = name.split('+');
  const key = parts.at(-1) === '' ? '+' : parts.at(-1);
  const modifiers = parts.slice(0, parts.at(-1) === '' ? -2 : -1);
  return {
    key: kKeyNames[key] ?? (key.length === 1 ? key.toLowerCase() : key),
    ctrl: modifiers.includes('Ctrl'),
    shift: modifiers.includes('Shift'),
  };
}

const kOptionNames = ['filled', 'brushSize', 'brushShape', 'pattern', 'mirrorLeftRight', 'mirrorTopBottom', 'mirrorX2',
  'mirrorY2', 'coloursSwapped'];
const kFlagOptions = new Set(['filled', 'mirrorLeftRight', 'mirrorTopBottom', 'coloursSwapped']);

// The core's edit session: the doodle being edited with the editor's tools,
// its selection, the text being typed and the undo steps. Tools and commands
// go by their number in editTables().
export class EditSession {
  constructor(core, handle) {
    this.core = core;
    this.m = core.m;
    this.handle = handle;
  }

  free() {
    if (this.handle) this.m._varnelSessionFree(this.handle);
    this.handle = 0;
  }

  // The doodle shown: 12288 bytes, column by column.
  doodle() {
    return this.core.takeDoodle((out) => this.m._varnelSessionDoodle(this.handle, out));
  }

  // A doodle from elsewhere, one step of the undo.
  replace(doodle) {
    this.core.copyIn(doodle, (pixels) => this.m._varnelSessionReplace(this.handle, pixels));
  }

  setTool(number) {
    this.m._varnelSessionSetTool(this.handle, number);
  }

  // How the tools draw: { filled, brushSize, brushShape (0 square, 1
  // round), pattern, mirrorLeftRight, mirrorTopBottom, mirrorX2, mirrorY2
  // (the mirrors' lines in half pixels), coloursSwapped }.
  options() {
    const v = this.core.withBuffer(kOptionNames.length * 4, (out) => {
      this.m._varnelSessionOptions(this.handle, out);
      return Array.from(this.m.HEAP32.subarray(out >> 2, (out >> 2) + kOptionNames.length));
    });
    return Object.fromEntries(kOptionNames.map((name, i) => [name, kFlagOptions.has(name) ? v[i] !== 0 : v[i]]));
  }

  setOptions(options) {
    const values = Int32Array.from(kOptionNames, (name) => Number(options[name]));
    this.core.copyIn(new Uint8Array(values.buffer), (address) => this.m._varnelSessionSetOptions(this.handle, address));
  }

  setFilled(filled) {
    this.setOptions({ ...this.options(), filled });
  }

  // What a press of the left (or a finger's) or the right button draws: 1
  // ink, 0 paper.
  colourFor(right) {
    return this.m._varnelSessionColourFor(this.handle, Number(right));
  }

  // The brush's pixels under a point { x, y, width, height }.
  footprint(x, y) {
    return this.core.withBuffer(16, (out) => {
      this.m._varnelSessionFootprint(this.handle, x, y, out);
      const [left, top, width, height] = this.m.HEAP32.subarray(out >> 2, (out >> 2) + 4);
      return { x: left, y: top, width, height };
    });
  }

  press(x, y, colour, shift) {
    this.m._varnelSessionPress(this.handle, x, y, colour, Number(shift));
  }

  drag(x, y, shift = false) {
    this.m._varnelSessionDrag(this.handle, x, y, Number(shift));
  }

  release(x, y, shift) {
    this.m._varnelSessionRelease(this.handle, x, y, Number(shift));
  }

  cancelDrag() {
    this.m._varnelSessionCancelDrag(this.handle);
  }

  // The pointer while the mirrors' lines are placed: { x, y, zoom }, a
  // point of the doodle shown from its top left and the pixels a doodle
  // pixel takes there, fractions and all; the session finds the lines' places.
  pressMirror(pointer, right) {
    this.m._varnelSessionPressMirror(this.handle, pointer.x, pointer.y, pointer.zoom, Number(right));
  }

  dragMirror(pointer) {
    this.m._varnelSessionDragMirror(this.handle, pointer.x, pointer.y, pointer.zoom);
  }

  releaseMirror(pointer) {
    this.m._varnelSessionReleaseMirror(this.handle, pointer.x, pointer.y, pointer.zoom);
  }

  // Whether the session did the command's work.
  run(number) {
    return this.m._varnelSessionRun(this.handle, number) === 1;
  }

  // { tool, canUndo, canRedo, dragging, selection: {x, y, width, height} or
  // null, text: { x, y, width, height, colour, mask: {width, height, bits} }
  // or null, placingMirror, canPlaceMirror }.
  view() {
    const v = this.core.withBuffer(19 * 4, (out) => {
      this.m._varnelSessionView(this.handle, out);
      return Array.from(this.m.HEAP32.subarray(out >> 2, (out >> 2) + 19));
    });
    const box = (at) => ({ x: v[at], y: v[at + 1], width: v[at + 2], height: v[at + 3] });
    const [maskWidth, maskHeight] = [v[15], v[16]];
    const text = !v[9] ? null : {
      ...box(10),
      colour: v[14],
      mask: {
        width: maskWidth,
        height: maskHeight,
        bits: this.core.withBuffer(maskWidth * maskHeight, (out) => {
          this.m._varnelSessionTextMask(this.handle, out);
          return this.m.HEAPU8.slice(out, out + maskWidth * maskHeight);
        }),
      },
    };
    return {
      tool: v[0], canUndo: !!v[1], canRedo: !!v[2], dragging: !!v[3], selection: v[4] ? box(5) : null, text,
      placingMirror: !!v[17], canPlaceMirror: !!v[18],
    };
  }

  // A mask is { width, height, bits }, bits row by row, non-zero ink.
  setTextMask(mask) {
    this.core.copyIn(mask.bits, (bits) => this.m._varnelSessionSetTextMask(this.handle, mask.width, mask.height, bits));
  }

  // What copy takes: the selected pixels, or the whole doodle.
  copied() {
    return this.core.withBuffer(8, (size) => {
      const bits = this.core.takeBytes(this.m._varnelSessionCopied(this.handle, size));
      return { width: this.m.HEAP32[size >> 2], height: this.m.HEAP32[(size >> 2) + 1], bits };
    });
  }

  paste(mask) {
    this.core.copyIn(mask.bits, (bits) => this.m._varnelSessionPaste(this.handle, mask.width, mask.height, bits));
  }
}
