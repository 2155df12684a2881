// The page: the window's four commands over Varnel's core in WebAssembly.
// Files come in through <input type=file> or a drop and go out as downloads;
// nothing is sent anywhere.
import { DoodleCore, kGamePairs, kDoodleWidth, kDoodleHeight } from './core.js';
import { drawDoodle } from './doodleCanvas.js';
import { decodePicture, readPixels } from './picture.js';
import { Texts } from './texts.js';
import { kCaptionVersion } from './version.js';
import { ConversionOptionsDialog } from './options.js';
import { DoodleEditor } from './editor.js';
import { canShareSave, canWriteInPlace, download, shareSave, writeInPlace } from './saving.js';
import { keepPageOffline } from './offline.js';

const texts = new Texts(navigator.languages?.length ? navigator.languages : [navigator.language]);
const text = (key, ...args) => texts.text(key, ...args);
const $ = (id) => document.getElementById(id);

class VarnelPage {
  constructor(core) {
    this.core = core;
    this.optionsDialog = new ConversionOptionsDialog(core);
    this.lastWrite = null;
    this.warned = false;
    // The doodle, its edits and their undo steps.
    this.session = core.createSession();
  }

  get doodle() {
    return this.session.doodle();
  }

  start() {
    $('readFromSave').addEventListener('click', () => $('readSaveFile').click());
    $('writeToSave').addEventListener('click', () => this.writeToSave());
    $('importFromImage').addEventListener('click', () => $('pictureFile').click());
    $('exportToImage').addEventListener('click', () => this.exportBmp());
    $('exportPng').addEventListener('click', () => this.exportPng());
    $('writeInPlace').addEventListener('click', () => this.writeInPlace());
    $('shareSave').addEventListener('click', () => this.shareSave());
    this.onFile($('readSaveFile'), (file) => this.readSaveFile(file));
    this.onFile($('writeSaveFile'), (file) => this.writeSaveFile(file));
    this.onFile($('pictureFile'), (file) => this.importPictureFile(file));

    document.addEventListener('dragover', (event) => {
      if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
    });
    document.addEventListener('drop', (event) => {
      const file = event.dataTransfer?.files[0];
      if (!file) return;
      // Never the browser's own opening of the file, which would leave the page.
      event.preventDefault();
      // A message or the options take the file in hand first.
      if (!document.querySelector('dialog[open]')) this.openDroppedFile(file);
    });

    $('undo').addEventListener('click', () => this.undo());
    $('redo').addEventListener('click', () => this.redo());
    this.editor = new DoodleEditor(this.core, this.session, this, texts, $('doodle'), $('editorTools'));
    // Undo and redo with the editor's keys, wherever the focus is.
    document.addEventListener('keydown', (event) => {
      if (document.querySelector('dialog[open]')) return;
      // In a text field the keys undo the typing.
      if (event.target instanceof HTMLInputElement && event.target.type === 'text') return;
      const command = this.editor.commandOfKey(event)?.id;
      if (command !== 'undo' && command !== 'redo') return;
      this.editor.run(command);
      event.preventDefault();
    });

    for (const id of ['readFromSave', 'writeToSave', 'exportToImage', 'importFromImage', 'exportPng']) {
      $(id).disabled = false;
    }
    $('window').setAttribute('aria-busy', 'false');
    document.body.dataset.ready = 'true';
    performance.mark('varnel-ready');
  }

  // Takes the chosen file, then clears the input so that choosing the same
  // file again is a new choice.
  onFile(input, handle) {
    input.addEventListener('change', () => {
      const file = input.files[0];
      input.value = '';
      if (file) handle(file);
    });
  }

  selectedPair() {
    return document.querySelector('input[name=gamePair]:checked').value;
  }

  selectPair(id) {
    $(id === 'BlackWhite' ? 'blackWhite' : 'blackWhite2').checked = true;
  }

  // A new doodle, one step of the undo.
  setDoodle(doodle) {
    this.session.replace(doodle);
    this.editor.show();
  }

  // Shows the doodle as the editor has it.
  show(doodle) {
    drawDoodle(doodle, $('doodle'));
  }

  undo() {
    this.editor.run('undo');
  }

  redo() {
    this.editor.run('redo');
  }

  showUndo(canUndo, canRedo) {
    $('undo').disabled = !canUndo;
    $('redo').disabled = !canRedo;
  }

  status(text) {
    $('status').textContent = text;
  }

  async readSaveFile(file) {
    const bytes = await bytesOf(file);
    if (!bytes) return showMessage(text('UserTexts.kCannotOpenFile'));
    let read;
    try {
      read = this.core.readSave(bytes);
    } catch {
      return showMessage(text('UserTexts.kCannotOpenFile'));
    }
    const { doodle, pairs, text } = read;
    this.setDoodle(doodle);
    // A save of one game pair selects that pair, so that writing the doodle
    // back is not refused; a save of an earlier game is written as its own.
    const game = kGamePairs.find((p) => p.id === pairs[0]);
    if (pairs.length === 1 && !game.earlier) this.selectPair(pairs[0]);
    // Its game, or that the file is a save of none and the doodle may be noise.
    this.status(text);
  }

  async writeToSave() {
    await showMessage(text('WindowTexts.kWriteWarning'), text('WindowTexts.kWarningCaption'));
    this.warned = true;
    $('writeSaveFile').click();
  }

  async writeSaveFile(file) {
    // Every write comes after the warning, also one whose save was chosen
    // with the file input itself.
    if (!this.warned) await showMessage(text('WindowTexts.kWriteWarning'), text('WindowTexts.kWarningCaption'));
    this.warned = false;
    const bytes = await bytesOf(file);
    if (!bytes) return showMessage(text('UserTexts.kCannotOpenFile'));
    const pair = this.selectedPair();
    let result;
    try {
      result = this.core.writeSave(bytes, this.doodle, pair);
    } catch {
      return showMessage(text('UserTexts.kCannotOpenFile'));
    }
    if (!result.bytes) {
      this.status(result.text);
      return showMessage(result.text);
    }
    download(result.bytes, file.name, 'application/octet-stream');
    this.lastWrite = { bytes: result.bytes, name: file.name };
    $('writeInPlace').hidden = !canWriteInPlace();
    $('shareSave').hidden = !canShareSave(result.bytes, file.name);
    this.status(text('PageTexts.kDownloadNote', file.name));
    await showMessage(result.text);
  }

  // Beside the download, where the browser lets a page write a file the user
  // picks: the user may choose the save itself.
  async writeInPlace() {
    if (!this.lastWrite) return;
    try {
      const name = await writeInPlace(this.lastWrite.bytes, this.lastWrite.name);
      if (name) this.status(text('PageTexts.kWrittenInPlace', name));
    } catch {
      showMessage(text('UserTexts.kCannotOpenFile'));
    }
  }

  // The written save handed to another app through the system's share sheet.
  async shareSave() {
    if (!this.lastWrite) return;
    const { bytes, name } = this.lastWrite;
    if (!(await shareSave(bytes, name))) showMessage(text('PageTexts.kCannotShare', name));
  }

  async importPictureFile(file) {
    return this.openPicture(file, await this.pictureFormatOf(file));
  }

  // A dropped file is a picture when its first bytes say so, by the core's
  // rule, which the window follows too; anything else is read as a save.
  async openDroppedFile(file) {
    const format = await this.pictureFormatOf(file);
    if (!format) return this.readSaveFile(file);
    return this.openPicture(file, format);
  }

  // The picture format the file's content announces, or null.
  async pictureFormatOf(file) {
    const start = await bytesOf(file.slice(0, this.core.pictureSignatureSize));
    return start && this.core.pictureFormat(start);
  }

  async openPicture(file, format) {
    const bitmap = await decodeOrNull(file);
    if (!bitmap) {
      // Such as a TIFF, which most browsers do not decode: the user is told
      // why, where a save would otherwise be read from its bytes.
      const cannotOpen = text('UserTexts.kCannotOpenPicture');
      return showMessage(format ? `${cannotOpen}\n${text('PageTexts.kCannotDecodePicture', format)}` : cannotOpen);
    }
    const picture = await this.holdPicture(bitmap);
    if (!picture) return showMessage(text('UserTexts.kCannotOpenPicture'));
    return this.convertPicture(picture);
  }

  // The decoded picture's pixels handed to the core; null when it is larger
  // than a picture may be.
  async holdPicture(bitmap) {
    try {
      return await this.core.createPicture(bitmap.width, bitmap.height, (target) => readPixels(bitmap, target));
    } catch {
      return null;
    } finally {
      bitmap.close();
    }
  }

  // The options dialog over the picture; on OK the doodle is its conversion.
  async convertPicture(picture) {
    let choices = null;
    try {
      choices = await this.optionsDialog.run(picture);
      if (choices) this.setDoodle(picture.convert(choices));
    } finally {
      choices?.free();
      picture.free();
    }
  }

  exportBmp() {
    download(this.core.encodeBmp(this.doodle), 'doodle.bmp', 'image/bmp');
    this.status(text('UserTexts.kExportDone'));
  }

  exportPng() {
    download(this.core.encodePng(this.doodle), 'doodle.png', 'image/png');
    this.status(text('UserTexts.kExportDone'));
  }
}

async function decodeOrNull(file) {
  try {
    return await decodePicture(file);
  } catch {
    return null;
  }
}

// The file's bytes, or null when the browser cannot read it (it was moved,
// or the user's permission is gone).
async function bytesOf(file) {
  try {
    return new Uint8Array(await file.arrayBuffer());
  } catch {
    return null;
  }
}

// A modal message with an OK button only, as the window's message boxes; a
// message without a caption of its own carries the program's name.
export function showMessage(text, caption = 'Varnel') {
  const dialog = $('message');
  $('messageCaption').textContent = caption;
  $('messageText').textContent = text;
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => resolve(), { once: true });
    dialog.showModal();
  });
}

function applyTexts() {
  document.documentElement.lang = texts.language;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = text(element.dataset.text);
  }
  for (const element of document.querySelectorAll('[data-label]')) {
    element.setAttribute('aria-label', text(element.dataset.label));
  }
  const caption = `Varnel ${kCaptionVersion}`;
  $('caption').textContent = caption;
  document.title = caption;
}

// Each doodle pixel as a square of whole CSS pixels, as large as the
// doodle's place on the page allows (the whole width on a phone), and no
// taller than about half the screen.
const kLargestZoom = 8;

function fitDisplay() {
  const frame = 2;
  const width = $('stage').clientWidth - frame;
  const height = window.innerHeight * 0.6 - frame;
  const zoom = Math.max(1, Math.min(kLargestZoom, Math.floor(width / kDoodleWidth), Math.floor(height / kDoodleHeight)));
  document.documentElement.style.setProperty('--zoom', zoom);
}

// The core compiles while the page lays itself out.
const core = DoodleCore.load();
applyTexts();
fitDisplay();
new ResizeObserver(fitDisplay).observe($('stage'));
window.addEventListener('resize', fitDisplay);
(await core).useTranslations(texts.coreTranslations());
new VarnelPage(await core).start();
keepPageOffline($('updateNotice'), $('updateReload'));
