// Drawing on the doodle in the page, with the core's drawing functions:
// tools that draw with the pointer on the doodle, and commands on the whole
// doodle. Every finished stroke or command is one step of the page's undo.
import { kDoodleWidth, kDoodleHeight } from './core.js';

// The keys are the editor window's, on the doodle when it has the focus.
//   id, its text, core function, drawn while dragging from the start point
const kTools = [
  { id: 'pencil', text: 'WindowTexts.kPencil', draw: 'DrawLine', fromStart: false, key: 'p' },
  { id: 'line', text: 'WindowTexts.kLine', draw: 'DrawLine', fromStart: true, key: 'l' },
  { id: 'rectangle', text: 'WindowTexts.kRectangle', draw: 'DrawRectangle', fromStart: true, filled: true, key: 'r' },
  { id: 'ellipse', text: 'WindowTexts.kEllipse', draw: 'DrawEllipse', fromStart: true, filled: true, key: 'o' },
  { id: 'fill', text: 'WindowTexts.kFill', draw: 'FillRegion', key: 'f' },
];

const kWhole = [0, 0, kDoodleWidth, kDoodleHeight];

//   id, its text, core function and its numbers
const kCommands = [
  { id: 'invert', text: 'WindowTexts.kInvertDoodle', draw: ['InvertArea', ...kWhole], key: 'i', ctrl: true },
  { id: 'flipHorizontal', text: 'WindowTexts.kFlipHorizontal', draw: ['FlipHorizontal', ...kWhole], key: 'h' },
  { id: 'flipVertical', text: 'WindowTexts.kFlipVertical', draw: ['FlipVertical', ...kWhole], key: 'v' },
  { id: 'clear', text: 'WindowTexts.kClear', draw: ['ClearArea', ...kWhole] },
  { id: 'shiftLeft', text: 'PageTexts.kShiftLeft', draw: ['ShiftDoodle', -1, 0], key: 'ArrowLeft' },
  { id: 'shiftRight', text: 'PageTexts.kShiftRight', draw: ['ShiftDoodle', 1, 0], key: 'ArrowRight' },
  { id: 'shiftUp', text: 'PageTexts.kShiftUp', draw: ['ShiftDoodle', 0, -1], key: 'ArrowUp' },
  { id: 'shiftDown', text: 'PageTexts.kShiftDown', draw: ['ShiftDoodle', 0, 1], key: 'ArrowDown' },
];

function button(id, text, pressed) {
  const element = document.createElement('button');
  element.type = 'button';
  element.id = id;
  element.textContent = text;
  if (pressed !== undefined) element.setAttribute('aria-pressed', String(pressed));
  return element;
}

export class DoodleEditor {
  // page: doodle (the current one), setDoodle(doodle) to make a change one
  // step of the undo, show(doodle) to show a stroke under way.
  constructor(core, page, texts, canvas, toolbar) {
    this.core = core;
    this.page = page;
    this.canvas = canvas;
    this.tool = null;
    this.stroke = null;

    const tools = document.createElement('div');
    tools.className = 'toolGroup';
    tools.setAttribute('role', 'toolbar');
    for (const tool of kTools) {
      const element = button(`tool-${tool.id}`, texts.text(tool.text), false);
      element.addEventListener('click', () => this.chooseTool(this.tool === tool ? null : tool));
      tools.append(element);
    }
    this.filled = document.createElement('input');
    this.filled.type = 'checkbox';
    this.filled.id = 'filled';
    const filledLabel = document.createElement('label');
    filledLabel.append(this.filled, texts.text('PageTexts.kFilled'));
    this.paper = document.createElement('input');
    this.paper.type = 'checkbox';
    this.paper.id = 'drawPaper';
    const paperLabel = document.createElement('label');
    paperLabel.append(this.paper, texts.text('PageTexts.kDrawPaper'));
    tools.append(filledLabel, paperLabel);

    const commands = document.createElement('div');
    commands.className = 'toolGroup';
    for (const command of kCommands) {
      const element = button(`command-${command.id}`, texts.text(command.text));
      element.addEventListener('click', () => this.run(command));
      commands.append(element);
    }
    toolbar.append(tools, commands);

    canvas.tabIndex = 0;
    canvas.addEventListener('keydown', (event) => {
      const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
      const ctrl = event.ctrlKey || event.metaKey;
      const command = kCommands.find((c) => c.key === key && !!c.ctrl === ctrl);
      const tool = ctrl ? undefined : kTools.find((t) => t.key === key);
      if (command) this.run(command);
      else if (tool) this.chooseTool(tool);
      else return;
      event.preventDefault();
    });
    canvas.addEventListener('contextmenu', (event) => { if (this.tool) event.preventDefault(); });
    canvas.addEventListener('pointerdown', (event) => this.startStroke(event));
    canvas.addEventListener('pointermove', (event) => this.continueStroke(event));
    canvas.addEventListener('pointerup', () => this.endStroke());
    canvas.addEventListener('pointercancel', () => this.cancelStroke());
  }

  chooseTool(tool) {
    this.tool = tool;
    for (const t of kTools) {
      document.getElementById(`tool-${t.id}`).setAttribute('aria-pressed', String(t === tool));
    }
    this.canvas.classList.toggle('drawing', tool !== null);
  }

  run(command) {
    this.page.setDoodle(this.core.draw(this.page.doodle, ...command.draw));
  }

  // The doodle pixel under the pointer; outside the doodle too while drawing.
  pointOf(event) {
    const rect = this.canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - rect.left) * kDoodleWidth / rect.width),
      Math.floor((event.clientY - rect.top) * kDoodleHeight / rect.height)];
  }

  // Ink, or paper with the right button or when chosen.
  colourOf(event) {
    return event.button === 2 || this.paper.checked ? 0 : 1;
  }

  startStroke(event) {
    if (!this.tool || (event.button !== 0 && event.button !== 2)) return;
    const point = this.pointOf(event);
    const colour = this.colourOf(event);
    if (this.tool.id === 'fill') {
      this.page.setDoodle(this.core.draw(this.page.doodle, 'FillRegion', ...point, colour));
      return;
    }
    this.canvas.setPointerCapture(event.pointerId);
    this.stroke = { start: point, last: point, colour, base: this.page.doodle, drawn: null };
    this.drawTo(point);
  }

  continueStroke(event) {
    if (this.stroke) this.drawTo(this.pointOf(event));
  }

  drawTo(point) {
    const { tool, stroke } = this;
    const extra = tool.filled ? [Number(this.filled.checked)] : [];
    if (tool.fromStart) {
      stroke.drawn = this.core.draw(stroke.base, tool.draw, ...stroke.start, ...point, stroke.colour, ...extra);
    } else {
      stroke.drawn = this.core.draw(stroke.drawn ?? stroke.base, tool.draw, ...stroke.last, ...point, stroke.colour);
    }
    stroke.last = point;
    this.page.show(stroke.drawn);
  }

  endStroke() {
    if (!this.stroke) return;
    const { drawn } = this.stroke;
    this.stroke = null;
    this.page.setDoodle(drawn);
  }

  cancelStroke() {
    if (!this.stroke) return;
    this.stroke = null;
    this.page.show(this.page.doodle);
  }
}
