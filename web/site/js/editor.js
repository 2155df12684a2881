// The page's editor: the core's edit session shown on the doodle, the
// pointer and the keys forwarded to it. Tools, commands, their keys, the
// brush's sizes and the patterns come from the core's tables, as the editor
// window's do; what a tool does with a stroke, the selection, the text being
// typed and the undo steps are the session's, and the zoom's steps the core's
// view rules. A finger or a pen draws as the left button does; two fingers
// zoom and move the doodle.
import { kDoodleWidth, kDoodleHeight, ReferencePicture } from './core.js';
import { icon } from './editorIcons.js';
import { decodePicture } from './picture.js';
import { pixelFontReady } from './pixelFont.js';

// Text is drawn by the browser in this family, unsmoothed: every pixel of it
// ink or paper.
const kTextFamily = '"SimSun", "WenQuanYi Zen Hei Sharp", "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif';
const kTextSizes = { smallest: 8, largest: 64, start: 12 };
// Wider than the doodle many times over; a browser's canvas has a limit.
const kWidestText = 4096;
// The text's size and font, kept for the next visit.
const kTextSettingsKey = 'varnel.editor.text';

// The commands with a button, by the core's ids, in groups; the others are
// keys alone. Undo and redo are the page's buttons.
const kViewButtons = ['zoomOut', 'zoomIn', 'zoomFit', 'toggleGrid', 'toggleReference'];
// The picture traced over, drawn this many times finer than the doodle.
const kReferenceDetail = 4;
const kCommandButtons = [
  ['cut', 'copy', 'paste', 'delete', 'selectAll'],
  ['invert', 'flipHorizontal', 'flipVertical', 'clear'],
  ['shiftLeft', 'shiftRight', 'shiftUp', 'shiftDown'],
];

// The name each tool, command and option shows, by the core's ids.
const kTextOf = {
  pencil: 'WindowTexts.kPencil',
  line: 'WindowTexts.kLine',
  rectangle: 'WindowTexts.kRectangle',
  ellipse: 'WindowTexts.kEllipse',
  fill: 'WindowTexts.kFill',
  text: 'WindowTexts.kText',
  select: 'WindowTexts.kSelect',
  invert: 'WindowTexts.kInvertDoodle',
  flipHorizontal: 'WindowTexts.kFlipHorizontal',
  flipVertical: 'WindowTexts.kFlipVertical',
  clear: 'WindowTexts.kClear',
  shiftLeft: 'PageTexts.kShiftLeft',
  shiftRight: 'PageTexts.kShiftRight',
  shiftUp: 'PageTexts.kShiftUp',
  shiftDown: 'PageTexts.kShiftDown',
  cut: 'WindowTexts.kCut',
  copy: 'WindowTexts.kCopy',
  paste: 'WindowTexts.kPaste',
  delete: 'WindowTexts.kDelete',
  undo: 'WindowTexts.kUndo',
  redo: 'WindowTexts.kRedo',
  zoomIn: 'WindowTexts.kZoomIn',
  zoomOut: 'WindowTexts.kZoomOut',
  toggleGrid: 'WindowTexts.kGrid',
  eraser: 'WindowTexts.kEraser',
  selectAll: 'WindowTexts.kSelectAll',
  deselect: 'WindowTexts.kDeselect',
  swapColours: 'WindowTexts.kSwapColours',
  brushSmaller: 'WindowTexts.kBrushSmaller',
  brushLarger: 'WindowTexts.kBrushLarger',
  zoomFit: 'WindowTexts.kZoomFit',
  square: 'WindowTexts.kSquareBrush',
  round: 'WindowTexts.kRoundBrush',
  patterns: 'WindowTexts.kPattern',
  mirrorLeftRight: 'WindowTexts.kMirrorLeftRight',
  mirrorTopBottom: 'WindowTexts.kMirrorTopBottom',
  placeMirror: 'WindowTexts.kPlaceMirror',
  toggleReference: 'WindowTexts.kShowReference',
  referenceChoose: 'WindowTexts.kOpenReference',
  referenceOpacity: 'WindowTexts.kOpacity',
  referenceZoom: 'WindowTexts.kZoom',
  referenceZoomReset: 'WindowTexts.kZoomReset',
  referenceMove: 'WindowTexts.kMoveReference',
  referenceRemove: 'WindowTexts.kRemoveReference',
  filled: 'WindowTexts.kFilled',
  brushSize: 'WindowTexts.kBrush',
  textSize: 'WindowTexts.kSize',
  bold: 'WindowTexts.kBold',
  font: 'WindowTexts.kFont',
  pixelFont: 'WindowTexts.kPixelFont',
};

// What a control does, where its name does not say it all, shown over it.
const kTipOf = {
  swapColours: 'WindowTexts.kColoursTip',
  brushSize: 'WindowTexts.kBrushSizeTip',
  mirrorLeftRight: 'WindowTexts.kMirrorLeftRightTip',
  mirrorTopBottom: 'WindowTexts.kMirrorTopBottomTip',
  placeMirror: 'WindowTexts.kPlaceMirrorTip',
  referenceChoose: 'WindowTexts.kOpenReferenceTip',
  referenceMove: 'WindowTexts.kMoveReferenceTip',
};

function button(id, name, iconId) {
  const element = document.createElement('button');
  element.type = 'button';
  element.id = id;
  element.className = 'iconButton';
  element.setAttribute('aria-label', name);
  element.title = name;
  element.append(icon(iconId));
  return element;
}

function group(className, role = 'group') {
  const element = document.createElement('div');
  element.className = `toolGroup ${className}`;
  element.setAttribute('role', role);
  return element;
}

// A box to tick after its text, a field to fill in before it.
function labelled(input, text) {
  const label = document.createElement('label');
  if (input.type === 'checkbox') label.append(input, text);
  else label.append(text, input);
  return label;
}

function storedTextSettings() {
  try {
    return JSON.parse(localStorage.getItem(kTextSettingsKey)) ?? {};
  } catch {
    return {};
  }
}

// The text as the browser writes it, a mask { width, height, bits }: its
// left edge where writing starts, its top the font's ascent above the
// baseline, as the window renders it.
export function renderText(text, pixelSize, bold) {
  if (!text) return { width: 0, height: 0, bits: new Uint8Array(0) };
  const font = `${bold ? 'bold ' : ''}${pixelSize}px ${kTextFamily}`;
  const canvas = document.createElement('canvas');
  let context = canvas.getContext('2d');
  context.font = font;
  const metrics = context.measureText(text);
  const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
  const height = Math.max(1, ascent + Math.ceil(metrics.fontBoundingBoxDescent));
  const width = Math.min(kWidestText, Math.max(1, Math.ceil(metrics.width), Math.ceil(metrics.actualBoundingBoxRight)));
  canvas.width = width;
  canvas.height = height;
  context = canvas.getContext('2d', { willReadFrequently: true });
  context.font = font;
  context.fontKerning = 'none';
  context.fillStyle = '#000';
  context.fillText(text, 0, ascent);
  const rgba = context.getImageData(0, 0, width, height).data;
  const bits = new Uint8Array(width * height);
  for (let i = 0; i < bits.length; ++i) bits[i] = rgba[i * 4 + 3] >= 128 ? 1 : 0;
  return { width, height, bits };
}

export class DoodleEditor {
  // page.showUndo(canUndo, canRedo) shows the undo buttons' state.
  constructor(core, session, page, texts, canvas, toolbar) {
    this.core = core;
    this.session = session;
    this.page = page;
    this.texts = texts;
    this.canvas = canvas;
    this.display = canvas.parentElement;
    this.tables = core.editTables();
    this.clipboard = null;
    // The stroke's pointer, and every pointer down on the doodle (two make a pinch).
    this.stroke = null;
    this.pointers = new Map();
    this.pinch = null;
    this.pan = null;
    this.referenceDrag = null;
    // The pointer placing the mirrors' lines, and where it was last.
    this.mirrorDrag = null;
    this.reference = null;
    // Null: the page's own size for the doodle; else the editor's zoom.
    this.zoom = null;
    this.gridShown = true;
    this.buttons = new Map();

    toolbar.prepend(this.buildTools(), this.buildOptions(), this.buildTextRow(), this.buildView(),
      this.buildReferenceRow());
    for (const ids of kCommandButtons) {
      const commands = group('editCommands');
      for (const id of ids) commands.append(this.commandButton(id));
      toolbar.append(commands);
    }
    for (const id of ['undo', 'redo']) {
      const element = document.getElementById(id);
      element.classList.add('iconButton');
      element.title = this.withKey(this.name(id), this.commandNamed(id));
      element.setAttribute('aria-label', this.name(id));
      element.append(icon(id));
    }

    // Over the doodle: the grid, the symmetry's lines, the brush under the
    // pointer, the selection's and the text's outlines.
    this.referenceLayer = document.createElement('canvas');
    this.referenceLayer.className = 'referenceLayer';
    this.referenceLayer.hidden = true;
    this.display.append(this.referenceLayer);
    this.overlays = {};
    for (const kind of ['grid', 'mirrorLeftRight', 'mirrorTopBottom', 'brush', 'selection', 'text']) {
      const overlay = document.createElement('div');
      overlay.className = `frame ${kind}Frame`;
      overlay.hidden = true;
      this.display.append(overlay);
      this.overlays[kind] = overlay;
    }

    // The tools' keys work from the tool bar's buttons too; Enter, Space
    // and the arrows stay the buttons'.
    toolbar.addEventListener('keydown', (event) => {
      const own = event.target.closest('input, select') || ['Enter', ' ', 'Escape'].includes(event.key)
        || event.key.startsWith('Arrow');
      if (!own) this.pressKey(event);
    });
    canvas.tabIndex = 0;
    canvas.classList.add('drawing');
    canvas.addEventListener('keydown', (event) => this.pressKey(event));
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    canvas.addEventListener('pointerdown', (event) => this.pointerDown(event));
    // A press that begins a text leaves the focus in the text field.
    canvas.addEventListener('mousedown', (event) => {
      if (this.text === document.activeElement) event.preventDefault();
    });
    canvas.addEventListener('pointermove', (event) => this.pointerMove(event));
    canvas.addEventListener('pointerup', (event) => this.pointerUp(event));
    canvas.addEventListener('pointercancel', (event) => this.pointerUp(event, true));
    canvas.addEventListener('pointerleave', () => { this.overlays.brush.hidden = true; });
    canvas.addEventListener('wheel', (event) => this.wheel(event), { passive: false });
    this.show();
  }

  name(id) {
    return this.texts.text(kTextOf[id]);
  }

  // "Name (Key)", the key as the core's table writes it.
  withKey(name, entry) {
    const key = entry?.keyText;
    return key ? this.texts.text('WindowTexts.kWithKey', name, key) : name;
  }

  commandNamed(id) {
    return this.tables.commands.find((c) => c.id === id);
  }

  commandButton(id, iconId = id) {
    const element = button(`command-${id}`, this.name(id), iconId);
    element.title = this.withKey(this.name(id), this.commandNamed(id));
    element.addEventListener('click', () => this.run(id));
    return element;
  }

  // What the control named by the id does, over it: its tip, or its name.
  tip(id) {
    return kTipOf[id] ? this.texts.text(kTipOf[id]) : this.name(id);
  }

  // A button that is on or off.
  toggle(id, iconId, onClick, nameId = id) {
    const element = button(id, this.name(nameId), iconId);
    element.title = this.tip(nameId);
    element.setAttribute('aria-pressed', 'false');
    element.addEventListener('click', onClick);
    this.buttons.set(id, element);
    return element;
  }

  buildTools() {
    const tools = group('tools', 'toolbar');
    tools.setAttribute('aria-label', this.texts.text('WindowTexts.kEditorTitle'));
    for (const tool of this.tables.tools) {
      const element = button(`tool-${tool.id}`, this.name(tool.id), tool.id);
      element.title = this.withKey(this.name(tool.id), { keyText: tool.key.toUpperCase() });
      element.setAttribute('aria-pressed', 'false');
      element.addEventListener('click', () => this.chooseTool(tool));
      tools.append(element);
    }
    // What the left button, a finger or a pen draws, in front; what the
    // right button draws behind it. A click swaps them, as X does.
    const swatch = document.createElement('button');
    swatch.type = 'button';
    swatch.id = 'swapColours';
    swatch.className = 'swatch';
    swatch.title = this.tip('swapColours');
    swatch.setAttribute('aria-label', this.name('swapColours'));
    for (const kind of ['back', 'front']) {
      const square = document.createElement('span');
      square.className = kind;
      swatch.append(square);
    }
    swatch.addEventListener('click', () => this.run('swapColours'));
    tools.append(swatch);
    this.swatch = swatch;
    return tools;
  }

  // The brush's size and shape, the pattern, filled shapes and the symmetry.
  buildOptions() {
    const options = group('options');
    const size = document.createElement('span');
    size.className = 'brushSize';
    this.brushSize = document.createElement('output');
    this.brushSize.id = 'brushSize';
    this.brushSize.setAttribute('aria-label', this.name('brushSize'));
    size.title = this.tip('brushSize');
    size.append(this.commandButton('brushSmaller'), this.brushSize, this.commandButton('brushLarger'));
    options.append(size);
    const shapes = group('shapes');
    for (const [id, shape] of [['square', 0], ['round', 1]]) {
      shapes.append(this.toggle(`shape-${id}`, id, () => this.setOptions({ brushShape: shape }), id));
    }
    options.append(shapes);

    const patterns = group('patterns');
    for (const pattern of this.tables.patterns) {
      const element = document.createElement('button');
      element.type = 'button';
      element.id = `pattern-${pattern.number}`;
      element.dataset.pattern = pattern.id;
      element.className = 'iconButton pattern';
      element.setAttribute('aria-label', pattern.name);
      element.setAttribute('aria-pressed', 'false');
      element.title = pattern.name;
      element.append(patternSwatch(pattern.tile));
      element.addEventListener('click', () => this.setOptions({ pattern: pattern.number }));
      this.buttons.set(element.id, element);
      patterns.append(element);
    }
    options.append(patterns);

    options.append(
      this.toggle('filled', 'filled', () => this.setOptions({ filled: !this.options.filled })),
      this.toggle('mirrorLeftRight', 'mirrorLeftRight',
        () => this.setOptions({ mirrorLeftRight: !this.options.mirrorLeftRight })),
      this.toggle('mirrorTopBottom', 'mirrorTopBottom',
        () => this.setOptions({ mirrorTopBottom: !this.options.mirrorTopBottom })),
      this.toggle('placeMirror', 'placeMirror', () => {
        this.run('placeMirror');
        this.canvas.focus();
      }));
    this.buttons.get('placeMirror').title = this.withKey(this.tip('placeMirror'), this.commandNamed('placeMirror'));
    return options;
  }

  // The text's settings, used by the text tool, remembered.
  buildTextRow() {
    const row = group('textRow');
    const stored = storedTextSettings();
    // Varnel's own pixel font, the same pixels on every machine, or the
    // browser's, named by its family.
    this.font = document.createElement('select');
    this.font.id = 'textFont';
    this.font.append(new Option(this.name('pixelFont'), 'pixel'), new Option(browserFamily(), 'browser'));
    this.font.value = stored.font === 'pixel' ? 'pixel' : 'browser';
    this.pixelSize = document.createElement('select');
    this.pixelSize.id = 'pixelSize';
    for (const size of this.core.pixelFontSizes()) this.pixelSize.append(new Option(String(size), String(size)));
    this.pixelSize.value = String(this.core.pixelFontSizes().includes(Number(stored.pixelSize))
      ? stored.pixelSize : this.core.pixelFontSizes()[1] ?? this.core.pixelFontSizes()[0]);
    this.textSize = document.createElement('input');
    Object.assign(this.textSize, {
      type: 'number', id: 'textSize', min: kTextSizes.smallest, max: kTextSizes.largest,
      value: Number(stored.size) || kTextSizes.start,
    });
    this.bold = document.createElement('input');
    Object.assign(this.bold, { type: 'checkbox', id: 'textBold' });
    this.text = document.createElement('input');
    Object.assign(this.text, { type: 'text', id: 'text', placeholder: this.texts.text('WindowTexts.kTypeTextHint') });
    this.text.setAttribute('aria-label', this.name('text'));
    for (const setting of [this.font, this.pixelSize, this.textSize, this.bold, this.text]) {
      setting.addEventListener(setting === this.text ? 'input' : 'change', () => {
        this.keepTextSettings();
        this.show();
        this.renderText();
      });
    }
    this.text.addEventListener('keydown', (event) => {
      const command = event.key === 'Enter' ? 'place' : event.key === 'Escape' ? 'escape' : null;
      if (!command) return;
      event.preventDefault();
      event.stopPropagation();
      this.run(command);
    });
    this.pixelSizeLabel = labelled(this.pixelSize, this.name('textSize'));
    this.textSizeLabel = labelled(this.textSize, this.name('textSize'));
    row.append(labelled(this.font, this.name('font')), this.pixelSizeLabel, this.textSizeLabel,
      labelled(this.bold, this.name('bold')), this.text);
    return row;
  }

  keepTextSettings() {
    try {
      localStorage.setItem(kTextSettingsKey, JSON.stringify({
        size: this.textSize.value, pixelSize: this.pixelSize.value, font: this.font.value,
      }));
    } catch {
      // Storage refused (a private window): the settings last as long as the page.
    }
  }

  buildView() {
    const view = group('view');
    for (const id of kViewButtons) {
      const element = this.commandButton(id);
      element.setAttribute('aria-pressed', 'false');
      this.buttons.set(id, element);
      view.append(element);
    }
    this.zoomShown = document.createElement('output');
    this.zoomShown.id = 'editorZoom';
    view.append(this.zoomShown);
    return view;
  }

  // The picture traced over: chosen, shown faintly over the doodle (its
  // ink stays black), never part of it. Its zoom and opacity on sliders; it
  // moves with a drag while the move button is down.
  buildReferenceRow() {
    const row = group('referenceRow');
    row.hidden = true;
    this.referenceFile = document.createElement('input');
    Object.assign(this.referenceFile, { type: 'file', id: 'referenceFile', accept: '.bmp,.png,.gif,.jpg,.jpeg,image/*', hidden: true });
    this.referenceFile.addEventListener('change', () => {
      const file = this.referenceFile.files[0];
      this.referenceFile.value = '';
      if (file) this.openReference(file);
    });
    const ranges = this.core.controlRanges();
    const slider = (id, min, max, change) => {
      const input = document.createElement('input');
      Object.assign(input, { type: 'range', id, min, max });
      input.addEventListener('input', () => change(Number(input.value)));
      return input;
    };
    this.referenceOpacity = slider('referenceOpacity', 0, 100, (value) => this.changeReference('SetOpacity', value));
    this.referenceZoom = slider('referenceZoom', ranges.zoom.min, ranges.zoom.max,
      (value) => this.changeReference('SetZoomPosition', value));
    const choose = button('referenceChoose', this.name('referenceChoose'), 'toggleReference');
    choose.title = this.tip('referenceChoose');
    const remove = button('referenceRemove', this.name('referenceRemove'), 'delete');
    remove.addEventListener('click', () => this.removeReference());
    choose.addEventListener('click', () => this.referenceFile.click());
    const zoomReset = button('referenceZoomReset', this.name('referenceZoomReset'), 'zoomFit');
    zoomReset.addEventListener('click', () => this.changeReference('ResetZoom'));
    row.append(this.referenceFile, labelled(this.referenceOpacity, this.name('referenceOpacity')),
      labelled(this.referenceZoom, this.name('referenceZoom')), zoomReset,
      this.toggle('referenceMove', 'move', () => this.buttons.get('referenceMove').setAttribute('aria-pressed',
        String(this.buttons.get('referenceMove').getAttribute('aria-pressed') !== 'true'))),
      choose, remove);
    this.referenceRow = row;
    return row;
  }

  async openReference(file) {
    let bitmap;
    try {
      bitmap = await decodePicture(file);
    } catch {
      return;
    }
    this.reference?.picture.free();
    this.reference?.bitmap.close();
    this.reference = { picture: new ReferencePicture(this.core, bitmap.width, bitmap.height), bitmap };
    this.showReference();
  }

  removeReference() {
    this.reference?.picture.free();
    this.reference?.bitmap.close();
    this.reference = null;
    this.showReference();
  }

  changeReference(name, ...numbers) {
    if (!this.reference) return;
    this.reference.picture.change(name, ...numbers);
    this.showReference();
  }

  // Shown or hidden; the first time, a picture is chosen.
  toggleReference() {
    if (!this.reference) {
      this.referenceFile.click();
      return;
    }
    this.changeReference('SetShown', Number(!this.reference.picture.state().shown));
  }

  showReference() {
    const state = this.reference?.picture.state();
    const layer = this.referenceLayer;
    layer.hidden = !state?.shown;
    this.referenceRow.hidden = !state?.shown;
    this.buttons.get('toggleReference').setAttribute('aria-pressed', String(!!state?.shown));
    if (!state) return;
    this.referenceOpacity.value = state.opacity;
    this.referenceZoom.value = state.zoomPosition;
    layer.style.opacity = state.opacity / 100;
    layer.width = kDoodleWidth * kReferenceDetail;
    layer.height = kDoodleHeight * kReferenceDetail;
    const { x, y, width, height } = state.area;
    layer.getContext('2d').drawImage(this.reference.bitmap, x * kReferenceDetail, y * kReferenceDetail,
      width * kReferenceDetail, height * kReferenceDetail);
  }

  movingReference() {
    return this.reference && this.buttons.get('referenceMove').getAttribute('aria-pressed') === 'true';
  }

  setOptions(changes) {
    this.session.setOptions({ ...this.session.options(), ...changes });
    this.show();
  }

  chooseTool(tool) {
    this.session.setTool(tool.number);
    this.show();
  }

  // A command by the core's id: the clipboard's and the view's here, the
  // others the session's.
  run(id) {
    const command = this.commandNamed(id);
    if (id === 'copy') {
      this.clipboard = this.session.copied();
    } else if (id === 'cut') {
      if (!this.view.selection) return false;
      this.clipboard = this.session.copied();
      this.session.run(command.number);
    } else if (id === 'paste') {
      if (!this.clipboard) return false;
      this.session.paste(this.clipboard);
    } else if (id === 'zoomIn' || id === 'zoomOut') {
      const zoom = this.shownZoom();
      this.zoomTo(id === 'zoomIn' ? this.core.nextZoomIn(zoom) : this.core.nextZoomOut(zoom));
    } else if (id === 'zoomFit') {
      this.zoomTo(null);
    } else if (id === 'toggleGrid') {
      this.gridShown = !this.gridShown;
    } else if (id === 'toggleReference') {
      this.toggleReference();
    } else if (!command || !this.session.run(command.number)) {
      return false;
    }
    if (id === 'place' || id === 'escape') this.canvas.focus();
    this.show();
    return true;
  }

  // The command of the core's table whose key the event is, if any. Shift
  // counts with letters only: a "+" is typed with it on most keyboards.
  commandOfKey(event) {
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    const ctrl = event.ctrlKey || event.metaKey;
    const letter = /^[a-z]$/.test(key) || key.length > 1;
    return this.tables.commands.find((c) => c.keys.some((k) => k.key === key && k.ctrl === ctrl
      && (!letter || k.shift === event.shiftKey)));
  }

  // The keys of the core's tables, on the doodle when it has the focus.
  // Undo and redo are the page's, wherever the focus is.
  pressKey(event) {
    const command = this.commandOfKey(event);
    const tool = event.ctrlKey || event.metaKey || event.altKey ? undefined
      : this.tables.tools.find((t) => t.key === event.key.toLowerCase());
    if (command) {
      if (command.id === 'undo' || command.id === 'redo') return;
      // Escape with nothing to drop is the browser's.
      if (!this.run(command.id) && command.id === 'escape') return;
    } else if (tool) {
      this.chooseTool(tool);
    } else {
      return;
    }
    event.preventDefault();
  }

  // The doodle pixel under the pointer; outside the doodle too while drawing.
  pointOf(event) {
    const rect = this.canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - rect.left) * kDoodleWidth / rect.width),
      Math.floor((event.clientY - rect.top) * kDoodleHeight / rect.height)];
  }

  pointerDown(event) {
    this.pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    this.canvas.setPointerCapture(event.pointerId);
    if (event.pointerType === 'touch' && this.pointers.size === 2) {
      // The second finger: no stroke, a pinch.
      if (this.stroke !== null) this.endStroke(null, true);
      if (this.mirrorDrag) this.endMirrorDrag();
      this.startPinch();
      return;
    }
    if (event.button === 1 && this.stroke === null) {
      // The middle button moves the doodle in its frame.
      event.preventDefault();
      this.pan = { x: event.clientX, y: event.clientY, left: this.display.scrollLeft, top: this.display.scrollTop };
      return;
    }
    if (this.pinch || this.pan || this.stroke !== null || (event.button !== 0 && event.button !== 2)) return;
    if (this.movingReference()) {
      this.referenceDrag = { pointer: event.pointerId, at: this.pointOf(event) };
      return;
    }
    if (this.view.placingMirror) {
      this.mirrorDrag = { pointer: event.pointerId, at: this.canvasPointer(event) };
      this.session.pressMirror(this.mirrorDrag.at, event.button === 2);
      this.show();
      return;
    }
    const [x, y] = this.pointOf(event);
    this.session.press(x, y, this.session.colourFor(event.button === 2), event.shiftKey);
    const view = this.session.view();
    if (view.dragging) {
      this.stroke = event.pointerId;
    } else if (view.text) {
      // A text begins here: typed in the text field.
      this.renderText();
      this.text.focus();
    }
    this.show();
  }

  pointerMove(event) {
    if (this.pointers.has(event.pointerId)) this.pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (this.pinch) {
      this.movePinch();
    } else if (this.referenceDrag?.pointer === event.pointerId) {
      const at = this.pointOf(event);
      const from = this.referenceDrag.at;
      this.referenceDrag.at = at;
      this.changeReference('MoveBy', at[0] - from[0], at[1] - from[1]);
    } else if (this.mirrorDrag?.pointer === event.pointerId) {
      this.mirrorDrag.at = this.canvasPointer(event);
      this.session.dragMirror(this.mirrorDrag.at);
      this.show();
    } else if (this.pan) {
      this.display.scrollLeft = this.pan.left - (event.clientX - this.pan.x);
      this.display.scrollTop = this.pan.top - (event.clientY - this.pan.y);
    } else if (this.stroke === event.pointerId) {
      this.session.drag(...this.pointOf(event), event.shiftKey);
      this.show();
    } else if (event.pointerType !== 'touch' && !this.view.placingMirror) {
      this.showBrush(event);
    }
  }

  pointerUp(event, cancelled = false) {
    this.pointers.delete(event.pointerId);
    if (this.referenceDrag?.pointer === event.pointerId) {
      this.referenceDrag = null;
    } else if (this.mirrorDrag?.pointer === event.pointerId) {
      if (!cancelled) this.mirrorDrag.at = this.canvasPointer(event);
      this.endMirrorDrag();
    } else if (this.pan && event.button === 1) {
      this.pan = null;
    } else if (this.pinch) {
      if (this.pointers.size < 2) this.pinch = null;
    } else if (this.stroke === event.pointerId) {
      this.endStroke(event, cancelled);
    }
  }

  endStroke(event, cancelled) {
    this.stroke = null;
    if (cancelled) this.session.cancelDrag();
    else this.session.release(...this.pointOf(event), event.shiftKey);
    this.show();
  }

  // The lines stay where the pointer last was.
  endMirrorDrag() {
    this.session.releaseMirror(this.mirrorDrag.at);
    this.mirrorDrag = null;
    this.show();
  }

  // The pointer on the doodle shown, for placing the mirrors' lines: CSS
  // pixels from its top left, and those a doodle pixel takes.
  canvasPointer(event) {
    const rect = this.canvas.getBoundingClientRect();
    return { x: event.clientX - rect.left, y: event.clientY - rect.top, zoom: rect.width / kDoodleWidth };
  }

  // Two fingers: the doodle moves with the point between them and is
  // zoomed about it as their distance grows or shrinks.
  startPinch() {
    const [a, b] = [...this.pointers.values()];
    this.pinch = {
      distance: Math.max(1, Math.hypot(a.x - b.x, a.y - b.y)),
      zoom: this.shownZoom(),
      middle: { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 },
    };
  }

  movePinch() {
    const [a, b] = [...this.pointers.values()];
    const middle = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
    this.display.scrollLeft -= middle.x - this.pinch.middle.x;
    this.display.scrollTop -= middle.y - this.pinch.middle.y;
    this.pinch.middle = middle;
    const zoom = this.core.nearestZoom(this.pinch.zoom * Math.hypot(a.x - b.x, a.y - b.y) / this.pinch.distance);
    if (zoom !== Math.round(this.shownZoom())) this.zoomTo(zoom, middle);
  }

  // Ctrl and the wheel, or a touchpad's pinch, zoom about the pointer.
  wheel(event) {
    if (!event.ctrlKey && !event.metaKey) return;
    event.preventDefault();
    const zoom = this.shownZoom();
    this.zoomTo(event.deltaY < 0 ? this.core.nextZoomIn(zoom) : this.core.nextZoomOut(zoom),
      { x: event.clientX, y: event.clientY });
  }

  // The zoom the doodle is shown at, in CSS pixels a doodle pixel.
  shownZoom() {
    return this.canvas.getBoundingClientRect().width / kDoodleWidth;
  }

  // A zoom, or null for the page's own size; the doodle pixel under the
  // anchor (a point of the screen) stays there, else the one in the view's
  // middle.
  zoomTo(zoom, anchor = null) {
    const display = this.display;
    const box = display.getBoundingClientRect();
    const before = { zoom: Math.round(this.shownZoom()), x: -display.scrollLeft, y: -display.scrollTop };
    const at = anchor ? { x: anchor.x - box.left - display.clientLeft, y: anchor.y - box.top - display.clientTop }
      : { x: display.clientWidth / 2, y: display.clientHeight / 2 };
    this.zoom = zoom;
    if (zoom === null) display.style.removeProperty('--zoom');
    else display.style.setProperty('--zoom', zoom);
    const placed = this.core.zoomAbout(before, Math.round(this.shownZoom()), at,
      { width: display.clientWidth, height: display.clientHeight });
    display.scrollLeft = -placed.x;
    display.scrollTop = -placed.y;
    this.show();
  }

  // The pending text drawn anew in the chosen font; the pixel font's table
  // is fetched the first time it is chosen.
  async renderText() {
    if (!this.session.view().text) return;
    if (this.font.value === 'pixel') {
      try {
        await pixelFontReady(this.core);
      } catch {
        this.font.value = 'browser';
        this.show();
      }
      if (!this.session.view().text) return;
    }
    const size = Math.min(kTextSizes.largest, Math.max(kTextSizes.smallest, Number(this.textSize.value) || 0));
    this.session.setTextMask(this.font.value === 'pixel'
      ? this.core.pixelText(this.text.value, Number(this.pixelSize.value), { bold: this.bold.checked })
      : renderText(this.text.value, size, this.bold.checked));
    this.show();
  }

  // The brush's pixels under a mouse or a pen that hovers.
  showBrush(event) {
    const box = this.session.footprint(...this.pointOf(event));
    this.place(this.overlays.brush, box);
  }

  // An outline over doodle pixels, inside the red frame.
  place(overlay, box) {
    overlay.hidden = !box;
    if (!box) return;
    overlay.style.left = `calc(1px + ${box.x} * var(--zoom) * 1px)`;
    overlay.style.top = `calc(1px + ${box.y} * var(--zoom) * 1px)`;
    overlay.style.width = `calc(${box.width} * var(--zoom) * 1px)`;
    overlay.style.height = `calc(${box.height} * var(--zoom) * 1px)`;
  }

  // The session as it stands: the doodle with the text over it, the
  // outlines, the tools and their options and the undo buttons.
  show() {
    const view = this.session.view();
    const options = this.session.options();
    this.view = view;
    this.options = options;
    const doodle = this.session.doodle();
    const { text } = view;
    if (text) {
      const { mask } = text;
      for (let y = 0; y < mask.height; ++y) {
        const row = text.y + y;
        if (row < 0 || row >= kDoodleHeight) continue;
        for (let x = 0; x < mask.width; ++x) {
          const column = text.x + x;
          if (column >= 0 && column < kDoodleWidth && mask.bits[y * mask.width + x]) {
            doodle[column * kDoodleHeight + row] = text.colour;
          }
        }
      }
    }
    this.page.show(doodle);
    this.place(this.overlays.selection, view.selection);
    this.place(this.overlays.text, text);

    const zoom = Math.round(this.shownZoom());
    const gridPossible = zoom >= this.tables.view.gridFromZoom;
    this.place(this.overlays.grid, this.gridShown && gridPossible
      ? { x: 0, y: 0, width: kDoodleWidth, height: kDoodleHeight } : null);
    const grid = this.buttons.get('toggleGrid');
    grid.disabled = !gridPossible;
    grid.setAttribute('aria-pressed', String(this.gridShown && gridPossible));
    this.zoomShown.value = this.texts.text('WindowTexts.kZoomShown', zoom);
    document.getElementById('command-zoomIn').disabled = zoom >= this.tables.view.maxZoom;
    document.getElementById('command-zoomOut').disabled = zoom <= this.tables.view.minZoom;
    // The symmetry's lines, half a pixel apart.
    this.place(this.overlays.mirrorLeftRight, options.mirrorLeftRight
      ? { x: options.mirrorX2 / 2, y: 0, width: 0, height: kDoodleHeight } : null);
    this.place(this.overlays.mirrorTopBottom, options.mirrorTopBottom
      ? { x: 0, y: options.mirrorY2 / 2, width: kDoodleWidth, height: 0 } : null);

    const current = this.tables.tools[view.tool];
    for (const tool of this.tables.tools) {
      document.getElementById(`tool-${tool.id}`).setAttribute('aria-pressed', String(view.tool === tool.number));
    }
    const pressed = (id, on) => this.buttons.get(id).setAttribute('aria-pressed', String(on));
    pressed('shape-square', options.brushShape === 0);
    pressed('shape-round', options.brushShape === 1);
    for (const pattern of this.tables.patterns) pressed(`pattern-${pattern.number}`, options.pattern === pattern.number);
    pressed('filled', options.filled);
    pressed('mirrorLeftRight', options.mirrorLeftRight);
    pressed('mirrorTopBottom', options.mirrorTopBottom);
    pressed('placeMirror', view.placingMirror);
    this.buttons.get('placeMirror').disabled = !view.canPlaceMirror;
    // While the lines are placed, the pointer shows which way they move, and no brush.
    this.canvas.dataset.placing = !view.placingMirror ? ''
      : options.mirrorLeftRight && options.mirrorTopBottom ? 'both' : options.mirrorLeftRight ? 'across' : 'down';
    if (view.placingMirror) this.overlays.brush.hidden = true;
    this.brushSize.value = String(options.brushSize);
    // What the left button draws in front: paper with the eraser too.
    this.swatch.classList.toggle('swapped', this.session.colourFor(false) === 0);
    this.swatch.setAttribute('aria-pressed', String(options.coloursSwapped));

    const textTool = current.id === 'text';
    for (const setting of [this.font, this.pixelSize, this.textSize, this.bold, this.text]) setting.disabled = !textTool;
    this.pixelSizeLabel.hidden = this.font.value !== 'pixel';
    this.textSizeLabel.hidden = this.font.value === 'pixel';
    // What was typed stays while its text is pending, through a change of tool.
    if (!text) this.text.value = '';
    this.page.showUndo(view.canUndo, view.canRedo);
  }
}

// The family the browser writes text in: the first of the page's it has.
function browserFamily() {
  const families = kTextFamily.split(',').map((family) => family.trim().replace(/"/g, ''));
  return families.find((family) => document.fonts.check(`12px "${family}"`)) ?? families.at(-1);
}

// A pattern's tile as a little picture: ink where the pattern draws.
function patternSwatch(tile) {
  const canvas = document.createElement('canvas');
  canvas.width = tile.size;
  canvas.height = tile.size;
  canvas.className = 'patternTile';
  const context = canvas.getContext('2d');
  const image = context.createImageData(tile.size, tile.size);
  const words = new Uint32Array(image.data.buffer);
  tile.bits.forEach((bit, i) => { words[i] = bit ? 0xff000000 : 0xffffffff; });
  context.putImageData(image, 0, 0);
  return canvas;
}
