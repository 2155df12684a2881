// The picture conversion options, as the window's options dialog has them:
// two brightness thresholds, the zoom, the position set by dragging the
// preview, fitting the whole picture, the method and its tone; the preview
// redrawn on every change. The core holds the options and their rules
// (ConversionChoices): this dialog forwards the user's changes and shows
// what the core answers.
import { ConversionChoices, kDoodleWidth } from './core.js';
import { drawDoodle } from './doodleCanvas.js';

const $ = (id) => document.getElementById(id);
// Two taps this close in time (ms) and place (CSS px) are a double tap.
const kDoubleTapTime = 400;
const kDoubleTapDistance = 24;
const kLargestPreviewZoom = 3;

function middleOf(a, b) {
  return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
}

export class ConversionOptionsDialog {
  constructor(core) {
    this.core = core;
    this.dialog = $('options');
    this.preview = $('preview');
    this.picture = null;
    this.choices = null;
    this.drag = null;

    const ranges = core.controlRanges();
    // Each trackbar: its range, the change it makes in the core.
    for (const [id, range, change] of [
      ['thresholdLow', ranges.threshold, 'SetThresholdLow'],
      ['thresholdHigh', ranges.threshold, 'SetThresholdHigh'],
      ['zoom', ranges.zoom, 'SetZoomPosition'],
      ['gamma', ranges.gamma, 'SetGammaPosition'],
      ['contrast', ranges.contrast, 'SetContrast']]) {
      const slider = $(id);
      Object.assign(slider, { min: range.min, max: range.max });
      // While a slider moves, a slow method gives way to a quick one.
      slider.addEventListener('input', () => this.change(change, [Number(slider.value)], true));
      slider.addEventListener('change', () => this.redraw());
    }
    for (const [id, change] of [['areaSampling', 'SetAreaSampling'], ['invertTone', 'SetInvert']]) {
      $(id).addEventListener('change', () => this.change(change, [Number($(id).checked)]));
    }
    this.method = $('method');
    for (const { number, label } of core.methods()) this.method.add(new Option(label, number));
    this.method.addEventListener('change', () => this.change('SetMethod', [Number(this.method.value)]));
    $('zoomReset').addEventListener('click', () => this.change('ResetZoom'));
    $('moveReset').addEventListener('click', () => this.change('ResetOffset'));

    this.preview.addEventListener('dblclick', () => this.fit());
    window.addEventListener('resize', () => this.fitPreview());
    $('fit').addEventListener('click', () => this.fit());
    this.dialog.addEventListener('keydown', (event) => {
      if ((event.key === 'f' || event.key === 'F') && !event.ctrlKey && !event.metaKey && !event.altKey) {
        event.preventDefault();
        this.fit();
      }
    });
    // One finger, a pen or the mouse drags the picture; two fingers pinch.
    this.pointers = new Map();
    this.pinch = null;
    this.lastTap = null;
    this.preview.addEventListener('pointerdown', (event) => this.pointerDown(event));
    this.preview.addEventListener('pointermove', (event) => this.pointerMove(event));
    for (const type of ['pointerup', 'pointercancel']) {
      this.preview.addEventListener(type, (event) => this.pointerUp(event, type === 'pointercancel'));
    }
  }

  // Runs the dialog over a picture: the choices made, to be freed by the
  // caller, or null when cancelled.
  run(picture) {
    this.picture = picture;
    this.choices = new ConversionChoices(this.core);
    this.drag = null;
    this.pinch = null;
    this.pointers.clear();
    this.show();
    this.redraw();
    this.dialog.returnValue = '';
    return new Promise((resolve) => {
      this.dialog.addEventListener('close', () => {
        // A drag still going on when the dialog ends plays no part.
        const choices = this.choices;
        this.drag = null;
        this.pinch = null;
        this.picture = null;
        this.choices = null;
        if (this.dialog.returnValue === 'ok') return resolve(choices);
        choices.free();
        return resolve(null);
      }, { once: true });
      this.dialog.showModal();
      this.fitPreview();
      $('optionsOk').focus();
    });
  }

  // The preview as large as the dialog's width allows, each doodle pixel a
  // square of whole CSS pixels: across a phone's whole screen, three times
  // the doodle's size at most.
  fitPreview() {
    if (!this.dialog.open) return;
    const style = getComputedStyle(this.dialog);
    const width = this.dialog.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const zoom = Math.max(1, Math.min(kLargestPreviewZoom, Math.floor(width / kDoodleWidth)));
    this.preview.style.setProperty('--zoom', zoom);
  }

  change(name, numbers = [], moving = false) {
    if (!this.choices) return;
    this.choices.change(name, ...numbers);
    this.show();
    this.redraw(moving);
  }

  // Every control as the core's choices stand.
  show() {
    const state = this.choices.state();
    for (const id of ['thresholdLow', 'thresholdHigh', 'contrast']) $(id).value = state[id];
    $('zoom').value = state.zoomPosition;
    $('zoomLabel').textContent = state.zoomLabel;
    this.method.value = state.method;
    $('areaSampling').checked = state.areaSampling;
    $('gamma').value = state.gammaPosition;
    $('gammaLabel').textContent = state.gammaLabel;
    $('contrastLabel').textContent = String(state.contrast);
    $('invertTone').checked = state.invert;
  }

  fit() {
    if (this.picture) this.change('Fit', [this.picture.width, this.picture.height]);
  }

  // The doodle point under the pointer, in doodle pixels with their
  // fractions; outside the preview too while dragging.
  placeOf(event) {
    const rect = this.preview.getBoundingClientRect();
    return {
      x: (event.clientX - rect.left) * this.preview.width / rect.width,
      y: (event.clientY - rect.top) * this.preview.height / rect.height,
    };
  }

  // The doodle pixel under the pointer.
  pointOf(event) {
    const { x, y } = this.placeOf(event);
    return { x: Math.floor(x), y: Math.floor(y) };
  }

  pointerDown(event) {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    if (!this.choices || this.pointers.size >= 2) return;
    this.preview.setPointerCapture(event.pointerId);
    this.pointers.set(event.pointerId, this.placeOf(event));
    if (this.pointers.size === 1) {
      this.drag = { start: this.pointOf(event), dx: 0, dy: 0, moved: false };
      return;
    }
    // A second finger: what the first has moved so far stays, and the pinch
    // goes on from there.
    if (this.drag) this.change('MoveBy', [this.drag.dx, this.drag.dy], true);
    this.drag = null;
    this.lastTap = null;
    const [a, b] = this.pointers.values();
    this.pinch = { distance: Math.max(1, Math.hypot(a.x - b.x, a.y - b.y)), middle: middleOf(a, b) };
    this.choices.change('BeginPinch');
  }

  pointerMove(event) {
    if (!this.pointers.has(event.pointerId)) return;
    this.pointers.set(event.pointerId, this.placeOf(event));
    if (this.pinch) {
      const [a, b] = this.pointers.values();
      const middle = middleOf(a, b);
      const factor = Math.hypot(a.x - b.x, a.y - b.y) / this.pinch.distance;
      this.change('PinchTo', [factor, this.pinch.middle.x, this.pinch.middle.y, middle.x, middle.y], true);
    } else if (this.drag) {
      const point = this.pointOf(event);
      this.drag.dx = this.drag.start.x - point.x;
      this.drag.dy = this.drag.start.y - point.y;
      this.drag.moved ||= this.drag.dx !== 0 || this.drag.dy !== 0;
      this.redraw();
    }
  }

  pointerUp(event, cancelled) {
    if (!this.pointers.delete(event.pointerId)) return;
    if (this.pinch) {
      // The pinch ends with its first finger up; the other moves nothing.
      if (this.pointers.size === 0) {
        this.pinch = null;
        this.redraw();
      }
      return;
    }
    const { drag } = this;
    if (!drag) return;
    this.drag = null;
    if (cancelled) {
      this.redraw();
      return;
    }
    const point = this.pointOf(event);
    this.change('MoveBy', [drag.start.x - point.x, drag.start.y - point.y]);
    // A finger or a pen has no double click: two taps in a row fit.
    if (event.pointerType !== 'mouse' && !drag.moved) this.tapped(event);
  }

  tapped(event) {
    const now = event.timeStamp;
    const last = this.lastTap;
    this.lastTap = { time: now, x: event.clientX, y: event.clientY };
    if (last && now - last.time < kDoubleTapTime
        && Math.hypot(event.clientX - last.x, event.clientY - last.y) < kDoubleTapDistance) {
      this.lastTap = null;
      this.fit();
    }
  }

  // The preview as the choices make it, with a drag under way; moving:
  // something is being moved, so a slow method gives way to a quick one.
  redraw(moving = false) {
    if (!this.picture) return;
    const drag = this.drag ?? { dx: 0, dy: 0 };
    const quick = moving || !!this.drag || !!this.pinch;
    drawDoodle(this.picture.convert(this.choices, { dx: drag.dx, dy: drag.dy, moving: quick }),
      this.preview);
  }
}
