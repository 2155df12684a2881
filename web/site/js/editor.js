// The page's editor: the core's edit session shown on the doodle, the
// pointer and the keys forwarded to it. Tools, commands and their keys come
// from the core's tables, as the editor window's do; what a tool does with a
// stroke, the selection, the text being typed and the undo steps are the
// session's.
import { kDoodleWidth, kDoodleHeight } from './core.js';

// Text is drawn by the browser in this family, unsmoothed: every pixel of it
// ink or paper.
const kTextFamily = '"SimSun", "WenQuanYi Zen Hei Sharp", "WenQuanYi Micro Hei", "Noto Sans CJK SC", sans-serif';
const kTextSizes = { smallest: 8, largest: 64, start: 12 };
// Wider than the doodle many times over; a browser's canvas has a limit.
const kWidestText = 4096;

// The commands with a button, by the core's ids; the others are keys alone
// (undo and redo are the page's buttons).
const kCommandButtons = ['invert', 'flipHorizontal', 'flipVertical', 'clear', 'shiftLeft', 'shiftRight', 'shiftUp',
  'shiftDown', 'cut', 'copy', 'paste', 'delete'];

// The name each tool and command shows, by the core's ids.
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
};

function button(id, text, pressed) {
  const element = document.createElement('button');
  element.type = 'button';
  element.id = id;
  element.textContent = text;
  if (pressed !== undefined) element.setAttribute('aria-pressed', String(pressed));
  return element;
}

// A box to tick after its text, a field to fill in before it.
function labelled(input, text) {
  const label = document.createElement('label');
  if (input.type === 'checkbox') label.append(input, text);
  else label.append(text, input);
  return label;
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
    this.session = session;
    this.page = page;
    this.canvas = canvas;
    this.tables = core.editTables();
    this.active = false;
    this.stroking = false;
    this.clipboard = null;

    const tools = document.createElement('div');
    tools.className = 'toolGroup';
    tools.setAttribute('role', 'toolbar');
    for (const tool of this.tables.tools) {
      const element = button(`tool-${tool.id}`, texts.text(kTextOf[tool.id]), false);
      element.title = `${texts.text(kTextOf[tool.id])} (${tool.key.toUpperCase()})`;
      element.addEventListener('click', () => this.chooseTool(this.active && this.view.tool === tool.number ? null : tool));
      tools.append(element);
    }
    this.filled = document.createElement('input');
    this.filled.type = 'checkbox';
    this.filled.id = 'filled';
    this.filled.addEventListener('change', () => this.session.setFilled(this.filled.checked));
    this.paper = document.createElement('input');
    this.paper.type = 'checkbox';
    this.paper.id = 'drawPaper';
    tools.append(labelled(this.filled, texts.text('PageTexts.kFilled')), labelled(this.paper, texts.text('PageTexts.kDrawPaper')));

    // The text's settings, used by the text tool.
    const textRow = document.createElement('div');
    textRow.className = 'toolGroup';
    this.textSize = document.createElement('input');
    Object.assign(this.textSize, {
      type: 'number', id: 'textSize', min: kTextSizes.smallest, max: kTextSizes.largest, value: kTextSizes.start,
    });
    this.bold = document.createElement('input');
    Object.assign(this.bold, { type: 'checkbox', id: 'textBold' });
    this.text = document.createElement('input');
    Object.assign(this.text, { type: 'text', id: 'text', placeholder: texts.text('WindowTexts.kTypeTextHint') });
    for (const setting of [this.textSize, this.bold, this.text]) {
      setting.addEventListener(setting === this.bold ? 'change' : 'input', () => this.renderText());
    }
    this.text.addEventListener('keydown', (event) => {
      const command = event.key === 'Enter' ? 'place' : event.key === 'Escape' ? 'escape' : null;
      if (!command) return;
      event.preventDefault();
      event.stopPropagation();
      this.run(command);
    });
    textRow.append(labelled(this.textSize, texts.text('WindowTexts.kSize')), labelled(this.bold, texts.text('WindowTexts.kBold')), this.text);

    const commands = document.createElement('div');
    commands.className = 'toolGroup';
    for (const id of kCommandButtons) {
      const element = button(`command-${id}`, texts.text(kTextOf[id]));
      element.addEventListener('click', () => this.run(id));
      commands.append(element);
    }
    toolbar.append(tools, textRow, commands);

    // The selection's and the text's outlines over the doodle.
    this.frames = {};
    for (const kind of ['selection', 'text']) {
      const frame = document.createElement('div');
      frame.className = `frame ${kind}Frame`;
      frame.hidden = true;
      canvas.parentElement.append(frame);
      this.frames[kind] = frame;
    }

    canvas.tabIndex = 0;
    canvas.addEventListener('keydown', (event) => this.pressKey(event));
    canvas.addEventListener('contextmenu', (event) => { if (this.active) event.preventDefault(); });
    canvas.addEventListener('pointerdown', (event) => this.pointerDown(event));
    // A press that begins a text leaves the focus in the text field.
    canvas.addEventListener('mousedown', (event) => {
      if (this.text === document.activeElement) event.preventDefault();
    });
    canvas.addEventListener('pointermove', (event) => this.pointerMove(event));
    canvas.addEventListener('pointerup', (event) => this.pointerUp(event));
    canvas.addEventListener('pointercancel', () => this.pointerCancel());
    this.show();
  }

  commandNamed(id) {
    return this.tables.commands.find((c) => c.id === id);
  }

  // A tool, or none: the pointer then leaves the doodle alone (a phone scrolls).
  chooseTool(tool) {
    this.active = tool !== null;
    // Put down, it leaves no selection or text behind.
    this.session.setTool((tool ?? this.tables.tools[0]).number);
    this.show();
  }

  // A command by the core's id: the clipboard's here, the others the session's.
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
      this.active = true;
    } else if (!this.session.run(command.number)) {
      return false;
    }
    if (id === 'place' || id === 'escape') {
      this.text.value = '';
      this.canvas.focus();
    }
    this.show();
    return true;
  }

  // The command of the core's table whose key the event is, if any.
  commandOfKey(event) {
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    const ctrl = event.ctrlKey || event.metaKey;
    return this.tables.commands.find((c) => c.keys.some((k) => k.key === key && k.ctrl === ctrl && k.shift === event.shiftKey));
  }

  // The keys of the core's tables, on the doodle when it has the focus.
  // Undo and redo are the page's, wherever the focus is.
  pressKey(event) {
    const command = this.commandOfKey(event);
    const tool = event.ctrlKey || event.metaKey ? undefined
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
    if (!this.active || this.stroking || (event.button !== 0 && event.button !== 2)) return;
    const [x, y] = this.pointOf(event);
    // Ink, or paper with the right button or when chosen.
    const colour = event.button === 2 || this.paper.checked ? 0 : 1;
    this.session.press(x, y, colour, event.shiftKey);
    const view = this.session.view();
    if (view.dragging) {
      this.stroking = true;
      this.canvas.setPointerCapture(event.pointerId);
    } else if (view.text) {
      // A text begins here: typed in the text field.
      this.renderText();
      this.text.focus();
    }
    this.show();
  }

  pointerMove(event) {
    if (!this.stroking) return;
    this.session.drag(...this.pointOf(event));
    this.show();
  }

  pointerUp(event) {
    if (!this.stroking) return;
    this.stroking = false;
    this.session.release(...this.pointOf(event), event.shiftKey);
    this.show();
  }

  pointerCancel() {
    if (!this.stroking) return;
    this.stroking = false;
    this.session.cancelDrag();
    this.show();
  }

  renderText() {
    if (!this.session.view().text) return;
    const size = Math.min(kTextSizes.largest, Math.max(kTextSizes.smallest, Number(this.textSize.value) || 0));
    this.session.setTextMask(renderText(this.text.value, size, this.bold.checked));
    this.show();
  }

  // The session as it stands: the doodle with the text over it, the
  // outlines, the tools and the undo buttons.
  show() {
    const view = this.session.view();
    this.view = view;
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
    for (const [kind, box] of [['selection', view.selection], ['text', text]]) {
      const frame = this.frames[kind];
      frame.hidden = !box;
      if (!box) continue;
      // Inside the red frame, a pixel wide.
      frame.style.left = `calc(1px + ${box.x} * var(--zoom) * 1px)`;
      frame.style.top = `calc(1px + ${box.y} * var(--zoom) * 1px)`;
      frame.style.width = `calc(${box.width} * var(--zoom) * 1px)`;
      frame.style.height = `calc(${box.height} * var(--zoom) * 1px)`;
    }
    for (const tool of this.tables.tools) {
      document.getElementById(`tool-${tool.id}`).setAttribute('aria-pressed', String(this.active && view.tool === tool.number));
    }
    const textTool = this.active && this.tables.tools[view.tool].id === 'text';
    for (const setting of [this.textSize, this.bold, this.text]) setting.disabled = !textTool;
    if (!textTool) this.text.value = '';
    this.canvas.classList.toggle('drawing', this.active);
    this.page.showUndo(view.canUndo, view.canRedo);
  }
}
