// The picture conversion options, as the window's options dialog has them:
// two brightness thresholds, the zoom, the position set by dragging the
// preview, fitting the whole picture; the preview redrawn on every change.
import { drawDoodle } from './doodleCanvas.js';

const kInitialOptions = Object.freeze({ thresholdLow: 256, thresholdHigh: 512, offsetX: 0, offsetY: 0, scale: 1 });
// Where the core has conversion methods: the rule itself, tones untouched.
const kInitialMethod = Object.freeze({ method: 0, resampling: -1, gamma: 1, contrast: 0, invert: false });
const kZoomPositionOne = 100;
const kInt32Min = -2147483648;
const kInt32Max = 2147483647;

// Offsets have no bound, but a 32-bit sum must not overflow.
function shifted(offset, by) {
  return Math.min(kInt32Max, Math.max(kInt32Min, offset + by));
}

const $ = (id) => document.getElementById(id);

export class ConversionOptionsDialog {
  constructor(core, texts) {
    this.core = core;
    this.dialog = $('options');
    this.preview = $('preview');
    this.low = $('thresholdLow');
    this.high = $('thresholdHigh');
    this.zoom = $('zoom');
    this.zoomLabel = $('zoomLabel');
    this.picture = null;
    this.drag = null;

    this.low.addEventListener('input', () => this.thresholdChanged(this.low));
    this.high.addEventListener('input', () => this.thresholdChanged(this.high));
    this.zoom.addEventListener('input', () => {
      this.options.scale = core.scaleOfZoomPosition(Number(this.zoom.value));
      this.showZoom();
      this.redraw(true);
    });
    for (const slider of [this.low, this.high, this.zoom]) slider.addEventListener('change', () => this.redraw());
    $('zoomReset').addEventListener('click', () => {
      this.options.scale = 1;
      this.zoom.value = kZoomPositionOne;
      this.showZoom();
      this.redraw();
    });
    $('moveReset').addEventListener('click', () => {
      this.options.offsetX = 0;
      this.options.offsetY = 0;
      this.redraw();
    });
    this.method = $('method');
    this.areaSampling = $('areaSampling');
    this.gamma = $('gamma');
    this.contrast = $('contrast');
    this.invert = $('invertTone');
    if (core.methods.length) {
      for (const { number, name } of core.methods) {
        this.method.add(new Option(texts.methodNames[name] ?? name, number));
      }
      $('methodRow').hidden = false;
      this.method.addEventListener('change', () => this.methodChanged());
      this.areaSampling.addEventListener('change', () => {
        const area = this.areaSampling.checked;
        // -1 keeps the method's own, as long as the box shows it.
        this.options.resampling = area === this.core.samplesAreas(this.options.method) ? -1 : Number(area);
        this.redraw();
      });
      // While a slider moves, a slow method gives way to a quick one.
      for (const [slider, apply] of [
        [this.gamma, (value) => { this.options.gamma = value / 100; }],
        [this.contrast, (value) => { this.options.contrast = value; }]]) {
        slider.addEventListener('input', () => {
          apply(Number(slider.value));
          this.showTone();
          this.redraw(true);
        });
        slider.addEventListener('change', () => this.redraw());
      }
      this.invert.addEventListener('change', () => {
        this.options.invert = this.invert.checked;
        this.redraw();
      });
    }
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

  // Runs the dialog over a picture: the options chosen, or null when cancelled.
  run(picture) {
    this.picture = picture;
    this.options = { ...kInitialOptions };
    if (this.core.methods.length) {
      Object.assign(this.options, kInitialMethod);
      this.method.value = kInitialMethod.method;
      this.areaSampling.checked = this.core.samplesAreas(kInitialMethod.method);
      this.gamma.value = 100;
      this.contrast.value = 0;
      this.invert.checked = false;
      this.showTone();
    }
    this.drag = null;
    this.low.value = this.options.thresholdLow;
    this.high.value = this.options.thresholdHigh;
    this.zoom.value = kZoomPositionOne;
    this.zoomLabel.textContent = '100%';
    this.redraw();
    this.dialog.returnValue = '';
    return new Promise((resolve) => {
      this.dialog.addEventListener('close', () => {
        // A drag still going on when the dialog ends plays no part.
        this.drag = null;
        this.picture = null;
        resolve(this.dialog.returnValue === 'ok' ? { ...this.options } : null);
      }, { once: true });
      this.dialog.showModal();
      $('optionsOk').focus();
    });
  }

  // The moved threshold keeps its value and pushes the other one along.
  thresholdChanged(moved) {
    const value = Number(moved.value);
    if (moved === this.low) {
      this.options.thresholdLow = value;
      if (value > this.options.thresholdHigh) {
        this.options.thresholdHigh = value;
        this.high.value = value;
      }
    } else {
      this.options.thresholdHigh = value;
      if (value < this.options.thresholdLow) {
        this.options.thresholdLow = value;
        this.low.value = value;
      }
    }
    this.redraw(true);
  }

  // Thresholds left at the old method's own become the new method's own:
  // the rule's 256 and 512 would cut a photograph's tones off as black and
  // white points. The method comes with its own sampling.
  methodChanged() {
    const before = this.core.defaultThresholds(this.options.method);
    this.options.method = Number(this.method.value);
    if (this.options.thresholdLow === before.thresholdLow && this.options.thresholdHigh === before.thresholdHigh) {
      Object.assign(this.options, this.core.defaultThresholds(this.options.method));
      this.low.value = this.options.thresholdLow;
      this.high.value = this.options.thresholdHigh;
    }
    this.options.resampling = -1;
    this.areaSampling.checked = this.core.samplesAreas(this.options.method);
    this.redraw();
  }

  showTone() {
    $('gammaLabel').textContent = this.options.gamma.toFixed(2);
    $('contrastLabel').textContent = String(this.options.contrast);
  }

  showZoom() {
    this.zoomLabel.textContent = `${(this.options.scale * 100).toFixed(2)}%`;
  }

  fit() {
    if (!this.picture) return;
    Object.assign(this.options, this.core.fit(this.picture.width, this.picture.height, this.options.method));
    this.zoom.value = this.core.zoomPositionNearest(this.options.scale);
    this.showZoom();
    this.redraw();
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
    this.options.offsetX = shifted(this.options.offsetX, this.drag.start.x - point.x);
    this.options.offsetY = shifted(this.options.offsetY, this.drag.start.y - point.y);
    this.drag = null;
    this.redraw();
  }

  cancelDrag() {
    this.drag = null;
    this.redraw();
  }

  // The options as the preview shows them, the drag under way included.
  shownOptions() {
    const shown = { ...this.options };
    if (this.drag) {
      shown.offsetX = shifted(shown.offsetX, this.drag.dx);
      shown.offsetY = shifted(shown.offsetY, this.drag.dy);
    }
    return shown;
  }

  // moving: something is being dragged, so a slow method gives way to a
  // quick one that looks much like it.
  redraw(moving = false) {
    if (!this.picture) return;
    const shown = this.shownOptions();
    if ((moving || this.drag) && shown.method !== undefined) shown.method = this.core.previewMethod(shown.method);
    drawDoodle(this.picture.convert(shown), this.preview);
  }
}
