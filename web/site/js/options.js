// The picture conversion options, as the window's options dialog has them:
// two brightness thresholds, the zoom, the position set by dragging the
// preview, fitting the whole picture, the method and its tone; the preview
// redrawn on every change. The core holds the options and their rules
// (ConversionChoices): this dialog forwards the user's changes and shows
// what the core answers.
import { ConversionChoices } from './core.js';
import { drawDoodle } from './doodleCanvas.js';

const $ = (id) => document.getElementById(id);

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
    this.dialog.addEventListener('keydown', (event) => {
      if ((event.key === 'f' || event.key === 'F') && !event.ctrlKey && !event.metaKey && !event.altKey) {
        event.preventDefault();
        this.fit();
      }
    });
    this.preview.addEventListener('pointerdown', (event) => this.startDrag(event));
    this.preview.addEventListener('pointermove', (event) => this.moveDrag(event));
    this.preview.addEventListener('pointerup', (event) => this.endDrag(event));
    this.preview.addEventListener('pointercancel', () => this.cancelDrag());
  }

  // Runs the dialog over a picture: the choices made, to be freed by the
  // caller, or null when cancelled.
  run(picture) {
    this.picture = picture;
    this.choices = new ConversionChoices(this.core);
    this.drag = null;
    this.show();
    this.redraw();
    this.dialog.returnValue = '';
    return new Promise((resolve) => {
      this.dialog.addEventListener('close', () => {
        // A drag still going on when the dialog ends plays no part.
        const choices = this.choices;
        this.drag = null;
        this.picture = null;
        this.choices = null;
        if (this.dialog.returnValue === 'ok') return resolve(choices);
        choices.free();
        return resolve(null);
      }, { once: true });
      this.dialog.showModal();
      $('optionsOk').focus();
    });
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

  // The doodle pixel under the pointer; outside the preview too while dragging.
  pointOf(event) {
    const rect = this.preview.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - rect.left) * this.preview.width / rect.width),
      y: Math.floor((event.clientY - rect.top) * this.preview.height / rect.height),
    };
  }

  startDrag(event) {
    if (event.button !== 0) return;
    this.preview.setPointerCapture(event.pointerId);
    this.drag = { start: this.pointOf(event), dx: 0, dy: 0 };
  }

  moveDrag(event) {
    if (!this.drag) return;
    const point = this.pointOf(event);
    this.drag.dx = this.drag.start.x - point.x;
    this.drag.dy = this.drag.start.y - point.y;
    this.redraw();
  }

  endDrag(event) {
    if (!this.drag) return;
    const point = this.pointOf(event);
    const { start } = this.drag;
    this.drag = null;
    this.change('MoveBy', [start.x - point.x, start.y - point.y]);
  }

  cancelDrag() {
    this.drag = null;
    this.redraw();
  }

  // The preview as the choices make it, with a drag under way; moving:
  // something is being moved, so a slow method gives way to a quick one.
  redraw(moving = false) {
    if (!this.picture) return;
    const drag = this.drag ?? { dx: 0, dy: 0 };
    drawDoodle(this.picture.convert(this.choices, { dx: drag.dx, dy: drag.dy, moving: moving || !!this.drag }),
      this.preview);
  }
}
