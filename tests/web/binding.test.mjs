// The core's WebAssembly binding, as the page calls it, in node:
//   node --test tests/web/binding.test.mjs   (after scripts/build-web.sh)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const modules = new URL(`file://${process.env.VARNEL_MODULES ?? `${process.cwd()}/build-web/modules`}/`);
const { DoodleCore, ConversionChoices, SaveCheck } = await import(new URL('js/core.js', modules));
const { Texts } = await import(new URL('js/texts.js', modules));
const core = await DoodleCore.load({ wasmBinary: readFileSync(new URL('js/varnel-core.wasm', modules)) });

const kDoodleBlock = 0x1C100;

function crc16(bytes) {
  let crc = 0xFFFF;
  for (const byte of bytes) {
    crc ^= byte << 8;
    for (let k = 0; k < 8; ++k) crc = crc & 0x8000 ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
  }
  return crc;
}

// A realistic save, every checksum right, from the tests' model of the format.
const folder = mkdtempSync(join(tmpdir(), 'varnel-binding-'));
process.on('exit', () => rmSync(folder, { recursive: true, force: true }));
function saveOf(pair, seed = 1) {
  const path = join(folder, `${pair}-${seed}.sav`);
  const model = fileURLToPath(new URL('save_model.py', import.meta.url));
  execFileSync('/usr/bin/python3', [model, pair === 'BlackWhite' ? 'bw' : 'b2w2', String(seed), path]);
  return new Uint8Array(readFileSync(path));
}

const at = (x, y) => x * 64 + y;

test('a save reads as its doodle block decodes, with its game pair', () => {
  const save = saveOf('BlackWhite');
  save.fill(0, kDoodleBlock, kDoodleBlock + 1536);  // the checksums no longer hold: reading does not mind
  save[kDoodleBlock] = 0x01;
  save[kDoodleBlock + 1] = 0x01;
  save[kDoodleBlock + 8] = 0x80;
  save[kDoodleBlock + 192] = 0x01;
  save[kDoodleBlock + 1535] = 0x80;
  const { doodle, pairs } = core.readSave(save);
  const ink = [];
  doodle.forEach((value, i) => { if (value) ink.push([Math.floor(i / 64), i % 64]); });
  assert.deepEqual(ink.sort(), [[0, 0], [0, 1], [0, 8], [15, 0], [191, 63]].sort());
  assert.deepEqual(pairs, ['BlackWhite']);
  // Anything at all gives a doodle; a short file is paper where it ends.
  assert.deepEqual(core.readSave(new Uint8Array(10)), {
    doodle: new Uint8Array(12288), pairs: [], text: '此文件不是钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2的存档，显示的涂鸦可能只是杂乱的数据。',
  });
});

test('a write is checked and done by the core, the refusal in the window\'s words', () => {
  const doodle = new Uint8Array(12288);
  doodle[at(0, 0)] = 1;
  doodle[at(191, 63)] = 7;
  const save = saveOf('BlackWhite2');
  const refused = core.writeSave(save, doodle, 'BlackWhite');
  assert.equal(refused.check, SaveCheck.OtherPair);
  assert.equal(refused.bytes, null);
  assert.equal(refused.text, '此存档属于“黑2/白2”，与所选的“黑/白”不符。请在窗口左侧选择对应的游戏后再试。存档未被修改。');
  for (const [bytes, check] of [[save.slice(0, 0x4BFA3), SaveCheck.TooShort], [new Uint8Array(0x80000), SaveCheck.TableInvalid]]) {
    const answer = core.writeSave(bytes, doodle, 'BlackWhite2');
    assert.deepEqual([answer.check, answer.bytes], [check, null]);
    assert.equal(answer.text, '此文件不是有效的钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2存档（可能已损坏或格式不同）。存档未被修改。');
  }

  const written = core.writeSave(save, doodle, 'BlackWhite2');
  assert.equal(written.check, SaveCheck.Ok);
  assert.equal(written.text, '已成功导入！\n游戏：黑2/白2');
  assert.equal(written.bytes.length, save.length);
  assert.deepEqual(core.readSave(written.bytes).doodle, doodle.map((v) => (v ? 1 : 0)));
  for (const base of [0, 0x26000]) {
    const block = written.bytes.subarray(base + kDoodleBlock, base + kDoodleBlock + 0x658);
    const crc = crc16(block);
    const stored = (at) => written.bytes[base + at] | (written.bytes[base + at + 1] << 8);
    assert.equal(stored(kDoodleBlock + 0x65A), crc);
    assert.equal(stored(0x25F42), crc);
    assert.equal(stored(0x25FA2), crc16(written.bytes.subarray(base + 0x25F00, base + 0x25F94)));
  }
  assert.deepEqual(save, saveOf('BlackWhite2'), 'the bytes given stay as they were');
  assert.deepEqual(written.bytes.subarray(0x4C000), save.subarray(0x4C000), 'nothing after the second copy changes');
});

test('pictures are told from saves by their first bytes, as the window tells them', () => {
  const bytes = (...parts) => new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...p].map((c) => c.charCodeAt(0)) : p)));
  assert.equal(core.pictureFormat(bytes('II*', [0, 8, 0, 0, 0])), 'TIFF');
  assert.equal(core.pictureFormat(bytes('RIFF', [36, 0, 0, 0], 'WEBPVP8 ')), 'WebP');
  assert.equal(core.pictureFormat(bytes([0x89], 'PNG\r\n', [0x1A], '\n')), 'PNG');
  assert.equal(core.pictureFormat(bytes('RIFF', [36, 0, 0, 0], 'WAVEfmt ')), null);
  assert.equal(core.pictureFormat(new Uint8Array(0)), null);
  const save = saveOf('BlackWhite2');
  assert.equal(core.pictureFormat(save.subarray(0, core.pictureSignatureSize)), null);
});

test('the BMP is the window\'s export', () => {
  const doodle = new Uint8Array(12288);
  doodle[at(0, 0)] = 1;
  const bmp = core.encodeBmp(doodle);
  assert.equal(bmp.length, 36918);
  assert.deepEqual([...bmp.subarray(0, 2)], [0x42, 0x4D]);
  assert.deepEqual([...bmp.subarray(36342, 36345)], [0, 0, 0]);
  assert.equal(bmp.subarray(54).filter((v) => v !== 255).length, 3);
});

// Choices of the options dialog, made by the changes given, [name, ...numbers].
function choicesOf(...changes) {
  const choices = new ConversionChoices(core);
  for (const [name, ...numbers] of changes) choices.change(name, ...numbers);
  return choices;
}

test('pictures convert by the core\'s rule, from straight RGBA', async () => {
  // One row: black, a grey of the checkerboard band, red, and a transparent
  // pixel that counts by the colour stored under it.
  const rgba = [0, 0, 0, 255, 128, 128, 128, 255, 255, 0, 0, 255, 255, 255, 255, 0];
  const picture = await core.createPicture(4, 2, (target) => {
    target(0, 16).set(rgba);
    target(16, 16).set(rgba.map((v, i) => (i % 4 === 3 ? v : 255 - v)));
  });
  const doodle = picture.convert(choicesOf());
  assert.deepEqual([0, 1, 2, 3, 4].map((x) => doodle[at(x, 0)]), [1, 1, 1, 0, 0]);
  assert.deepEqual([0, 1, 2, 3].map((x) => doodle[at(x, 1)]), [0, 0, 1, 1]);
  assert.equal(picture.convert(choicesOf(['SetThresholdLow', 0], ['SetThresholdHigh', 768]))[at(1, 0)], 1);
  assert.equal(picture.convert(choicesOf(['SetZoomPosition', 200]))[at(9, 9)], 1);
  // A drag under way moves the picture by start minus pointer.
  assert.equal(picture.convert(choicesOf(), { dx: -1, dy: 0 })[at(1, 0)], 1);
  assert.equal(picture.convert(choicesOf(), { dx: -1, dy: 0 })[at(0, 0)], 0);
  picture.free();
  assert.equal(await core.createPicture(16385, 16385, () => assert.fail('too large to hold')), null);
});

test('the options\' rules are the core\'s: ranges, coupled thresholds, zoom, fitting, a method\'s own', () => {
  assert.deepEqual(core.controlRanges(), {
    threshold: { min: 0, max: 768 }, zoom: { min: 0, max: 200 }, gamma: { min: 50, max: 250 },
    contrast: { min: -100, max: 100 },
  });
  const fresh = choicesOf().state();
  assert.deepEqual(fresh, {
    thresholdLow: 256, thresholdHigh: 512, offsetX: 0, offsetY: 0, zoomPosition: 100, method: 0,
    areaSampling: false, gammaPosition: 100, contrast: 0, invert: false, scale: 1, zoomLabel: '100%',
    gammaLabel: '1.00',
  });
  const cases = [
    [[['SetThresholdLow', 600]], { thresholdLow: 600, thresholdHigh: 600 }],
    [[['SetThresholdHigh', 100]], { thresholdLow: 100, thresholdHigh: 100 }],
    [[['SetZoomPosition', 0]], { zoomPosition: 0, scale: Math.fround(0.1), zoomLabel: '10.00%' }],
    [[['SetZoomPosition', 50]], { zoomPosition: 50, scale: Math.fround(0.31622776), zoomLabel: '31.62%' }],
    [[['SetZoomPosition', 130]], { zoomPosition: 130, scale: Math.fround(1.99526238), zoomLabel: '199.53%' }],
    [[['SetZoomPosition', 200]], { zoomPosition: 200, scale: 10, zoomLabel: '1000.00%' }],
    [[['Fit', 192, 64]], { zoomLabel: '100.00%' }],
    [[['SetZoomPosition', 7], ['ResetZoom']], { zoomLabel: '100.00%' }],
    [[['MoveBy', -10, -5]], { offsetX: -10, offsetY: -5 }],
    [[['MoveBy', 3, 3], ['ResetOffset']], {}],
    [[['Fit', 384, 64]], { offsetY: -16, scale: 0.5, zoomPosition: 70, zoomLabel: '50.00%' }],
    [[['SetMethod', 1]], { method: 1, thresholdLow: 0, thresholdHigh: 765, areaSampling: true }],
    [[['SetThresholdLow', 300], ['SetMethod', 2]], { method: 2, thresholdLow: 300, areaSampling: true }],
    [[['SetGammaPosition', 150], ['SetContrast', -30], ['SetInvert', 1]],
      { gammaPosition: 150, gammaLabel: '1.50', contrast: -30, invert: true }],
  ];
  for (const [changes, expected] of cases) {
    const choices = choicesOf(...changes);
    assert.deepEqual(choices.state(), { ...fresh, ...expected }, JSON.stringify(changes));
    choices.free();
  }
});

test('a copy damaged before the write is written first and reported; two damaged copies are refused', () => {
  const doodle = new Uint8Array(12288).fill(1);
  const save = saveOf('BlackWhite2', 3);
  save[0x26000 + 0x500] ^= 1;  // a block of the second copy no longer matches its checksum
  const written = core.writeSave(save, doodle, 'BlackWhite2');
  assert.equal(written.check, SaveCheck.Ok);
  assert.equal(written.text, '已成功导入！\n游戏：黑2/白2\n第 2 份数据在写入前已损坏：数据块校验和错误：块 1（0x26400）；'
    + '校验表中与数据块不符的条目：块 1（0x26400）。');
  save[0x500] ^= 1;
  const refused = core.writeSave(save, doodle, 'BlackWhite2');
  assert.deepEqual([refused.check, refused.bytes], [SaveCheck.BothCopiesDamaged, null]);
  assert.equal(refused.text, '此存档的两份数据都已损坏，没有完好的一份可以保留，因此不写入。存档未被修改。');
});

test('the edit session and the PNG file are the core\'s', () => {
  const { tools, commands, undoSteps } = core.editTables();
  assert.deepEqual(tools.map((t) => t.id), ['pencil', 'eraser', 'line', 'rectangle', 'ellipse', 'fill', 'text', 'select']);
  assert.deepEqual(commands.find((c) => c.id === 'redo').keys,
    [{ key: 'y', ctrl: true, shift: false }, { key: 'z', ctrl: true, shift: true }]);
  assert.equal(undoSteps, 200);
  const tool = (id) => tools.find((t) => t.id === id).number;
  const run = (id) => session.run(commands.find((c) => c.id === id).number);

  const session = core.createSession();
  session.setTool(tool('line'));
  session.press(0, 0, 1, false);
  session.drag(50, 50);
  session.release(3, 1, false);
  let doodle = session.doodle();
  assert.deepEqual([at(0, 0), at(1, 0), at(2, 1), at(3, 1)].map((i) => doodle[i]), [1, 1, 1, 1]);
  assert.equal(doodle.reduce((a, b) => a + b), 4);
  session.setFilled(true);
  session.setTool(tool('rectangle'));
  session.press(10, 10, 1, false);
  session.release(12, 12, false);
  assert.equal(session.doodle()[at(11, 11)], 1);
  assert.equal(run('shiftLeft'), true);
  assert.equal(session.doodle()[at(191, 0)], 1);
  run('invert');
  doodle = session.doodle();
  assert.equal(doodle[at(191, 0)], 0);

  // A selection, copied and pasted; a text, placed.
  session.setTool(tool('select'));
  session.press(0, 0, 1, false);
  session.release(1, 1, false);
  assert.deepEqual(session.view().selection, { x: 0, y: 0, width: 2, height: 2 });
  const copied = session.copied();
  assert.deepEqual(copied, { width: 2, height: 2, bits: Uint8Array.from([0, 1, 1, 0]) });
  assert.equal(run('delete'), true);
  session.paste({ width: 1, height: 1, bits: Uint8Array.from([1]) });
  session.setTool(tool('text'));
  session.press(100, 30, 0, false);
  session.setTextMask({ width: 2, height: 1, bits: Uint8Array.from([1, 1]) });
  assert.deepEqual(session.view().text, { x: 100, y: 30, width: 2, height: 1, colour: 0,
    mask: { width: 2, height: 1, bits: Uint8Array.from([1, 1]) } });
  assert.equal(run('place'), true);
  assert.equal(run('place'), false);
  doodle = session.doodle();
  assert.deepEqual([at(0, 0), at(1, 1), at(100, 30), at(101, 30), at(102, 30)].map((i) => doodle[i]), [1, 0, 0, 0, 1]);

  const png = core.encodePng(doodle);
  assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]);
  // Every step back.
  while (session.view().canUndo) run('undo');
  assert.deepEqual(session.doodle(), new Uint8Array(12288));
  session.free();
});

test('the brush, the patterns, the colours and the zoom steps are the core\'s', () => {
  const { tools, commands, patterns, brush, view } = core.editTables();
  assert.deepEqual(patterns.map((p) => p.id), ['solid', '7/8', '3/4', '1/2', '1/4', '1/8', 'checker', 'hlines', 'vlines']);
  // Each tone's tile holds its share of ink.
  const share = (id) => patterns.find((p) => p.id === id).tile.bits.reduce((a, b) => a + b) / 64;
  assert.deepEqual(['solid', '7/8', '3/4', '1/2', '1/4', '1/8', 'checker', 'hlines', 'vlines'].map(share),
    [1, 7 / 8, 3 / 4, 1 / 2, 1 / 4, 1 / 8, 1 / 2, 1 / 2, 1 / 2]);
  assert.deepEqual(brush, { min: 1, max: 8 });
  assert.deepEqual(view, { minZoom: 1, maxZoom: 32, gridFromZoom: 6 });
  // The steps from the least zoom to the most and back, each taken once.
  const steps = [view.minZoom];
  while (steps.at(-1) < view.maxZoom) steps.push(core.nextZoomIn(steps.at(-1)));
  assert.equal(core.nextZoomIn(view.maxZoom), view.maxZoom);
  assert.deepEqual(steps.slice(1).map((z) => core.nextZoomOut(z)), steps.slice(0, -1));
  for (const [zoom, nearest] of [[0.4, 1], [1, 1], [view.maxZoom * 3, view.maxZoom]]) {
    assert.equal(core.nearestZoom(zoom), nearest);
  }
  // The keys the page matches: "Ctrl++" is Ctrl and "+".
  assert.deepEqual(commands.find((c) => c.id === 'zoomIn').keys[0], { key: '+', ctrl: true, shift: false });
  assert.equal(commands.find((c) => c.id === 'swapColours').keyText, 'X');

  const session = core.createSession();
  const options = session.options();
  const changed = { ...options, brushSize: 3, pattern: 3, mirrorLeftRight: true, brushShape: 1, filled: true };
  session.setOptions(changed);
  assert.deepEqual(session.options(), changed);
  assert.deepEqual([session.colourFor(false), session.colourFor(true)], [1, 0]);
  session.setOptions({ ...changed, coloursSwapped: true });
  assert.deepEqual([session.colourFor(false), session.colourFor(true)], [0, 1]);
  session.setOptions({ ...changed, coloursSwapped: false, brushSize: 1, pattern: 0 });
  session.setTool(tools.find((t) => t.id === 'eraser').number);
  assert.deepEqual([session.colourFor(false), session.colourFor(true)], [0, 1]);
  assert.deepEqual(session.footprint(10, 10), { x: 10, y: 10, width: 1, height: 1 });
  // A dot, and its mirror image across the doodle's middle.
  session.setTool(tools.find((t) => t.id === 'pencil').number);
  session.press(2, 5, session.colourFor(false), false);
  session.release(2, 5, false);
  const doodle = session.doodle();
  assert.deepEqual([at(2, 5), at(189, 5)].map((i) => doodle[i]), [1, 1]);
  assert.equal(doodle.reduce((a, b) => a + b), 2);
  session.free();
});

test('the conversion methods: the rule among them, the others its tones', async () => {
  assert.deepEqual(core.methods().map((m) => m.name),
    ['thresholds', 'floyd-steinberg', 'atkinson', 'ordered', 'blue-noise', 'best']);
  const width = 300;
  const height = 100;
  const picture = await core.createPicture(width, height, (target) => {
    const rgba = target(0, width * height * 4);
    for (let i = 0; i < width * height; ++i) rgba.set([i % width, (i * 7) % 256, 90, 255], i * 4);
  });
  const zoom = ['SetZoomPosition', 70];
  const rule = picture.convert(choicesOf(zoom));
  const diffused = picture.convert(choicesOf(zoom, ['SetMethod', 1]));
  assert.notDeepEqual(diffused, rule);
  assert.deepEqual(picture.convert(choicesOf(zoom, ['SetMethod', 1])), diffused);
  // While the user moves something, the best method gives way to Floyd–Steinberg.
  assert.deepEqual(picture.convert(choicesOf(zoom, ['SetMethod', 5]), { moving: true }), diffused);
  picture.free();
});

// A save of an earlier game, from the format's public description: both
// copies' general blocks whole, the second one current (its counter higher).
function generalSave(blockSize, footerSize) {
  const save = new Uint8Array(0x80000);
  let state = 99;
  for (let i = 0; i < save.length; ++i) {
    state = (state * 1103515245 + 12345) >>> 0;
    save[i] = state >>> 24;
  }
  const view = new DataView(save.buffer);
  for (const [base, counter] of [[0, 4], [0x40000, 5]]) {
    const footer = base + blockSize - footerSize;
    const sizeAt = footerSize === 0x14 ? 8 : 4;
    view.setUint32(footer, counter, true);
    if (footerSize === 0x14) view.setUint32(footer + 4, counter, true);
    view.setUint32(footer + sizeAt, blockSize, true);
    view.setUint32(footer + sizeAt + 4, 0x20060623, true);
    view.setUint16(base + blockSize - 2, crc16(save.subarray(base, footer)), true);
  }
  return save;
}

test('a save of an earlier game is read from the copy the game loads and written as its own game', () => {
  for (const [id, name, blockSize, footerSize, doodleAt] of [
    ['DiamondPearl', '钻石/珍珠', 0xC100, 0x14, 0x5904],
    ['Platinum', '白金', 0xCF2C, 0x14, 0x5BA8],
    ['HeartGoldSoulSilver', '心金/魂银', 0xF628, 0x10, 0x4538],
  ]) {
    const save = generalSave(blockSize, footerSize);
    const read = core.readSave(save);
    assert.deepEqual(read.pairs, [id]);
    assert.equal(read.text, `游戏：${name}`);
    // Pixel (0, 0) is bit 0 of the second copy's first doodle byte.
    assert.equal(read.doodle[at(0, 0)], save[0x40000 + doodleAt] & 1);

    const doodle = new Uint8Array(12288);
    doodle[at(0, 0)] = 1;
    doodle[at(191, 63)] = 1;
    const written = core.writeSave(save, doodle, 'BlackWhite');
    assert.equal(written.check, SaveCheck.Ok);
    assert.equal(written.text, `已成功导入！\n游戏：${name}`);
    const expected = save.slice();
    for (const base of [0, 0x40000]) {
      expected.fill(0, base + doodleAt, base + doodleAt + 1536);
      expected[base + doodleAt] = 0x01;
      expected[base + doodleAt + 1535] = 0x80;
      new DataView(expected.buffer).setUint16(base + blockSize - 2,
        crc16(expected.subarray(base, base + blockSize - footerSize)), true);
    }
    assert.deepEqual(written.bytes, expected);
  }
});

// Last, as the core then speaks English for the rest of the module's life.
test('given the page\'s English, the core\'s messages and labels are the programs\' English', () => {
  assert.equal(core.methods()[5].label, '最佳效果（较慢）');
  core.useTranslations(new Texts(['en-US']).coreTranslations());
  assert.deepEqual(core.methods().map((m) => m.label), ['Thresholds (original rule)', 'Floyd–Steinberg diffusion',
    'Atkinson diffusion', 'Ordered dither (8×8 Bayer)', 'Blue-noise dither', 'Best result (slower)']);
  const save = saveOf('BlackWhite2', 4);
  save[0x26000 + 0x500] ^= 1;
  const written = core.writeSave(save, new Uint8Array(12288), 'BlackWhite2');
  assert.equal(core.readSave(save).text, 'Game: Black 2/White 2');
  assert.equal(written.text, 'Written into the save!\nGame: Black 2/White 2\n'
    + 'Copy 2 of the data was already damaged before the write: '
    + 'data blocks with a wrong checksum: block 1 (0x26400); '
    + 'checksum table entries that disagree with their block: block 1 (0x26400).');
  assert.equal(core.writeSave(new Uint8Array(10), new Uint8Array(12288), 'BlackWhite2').text,
    'This file is not a valid Diamond/Pearl, Platinum, HeartGold/SoulSilver, Black/White or Black 2/White 2 save '
    + '(it may be damaged or of another format). '
    + 'The save was not changed.');
});

test('the pixel font: loaded from its own file, drawn as varnel-cli draws it', (t) => {
  // Fetched by the page when first needed: nothing before.
  assert.equal(core.pixelText('Lv.99', 8), null);
  assert.equal(core.loadPixelFont(Uint8Array.from([1, 2, 3])), false);
  assert.equal(core.hasPixelFont(), false);
  assert.equal(core.loadPixelFont(new Uint8Array(readFileSync(new URL('js/pixel-font.bin', modules)))), true);
  assert.equal(core.hasPixelFont(), true);

  const lv = core.pixelText('Lv.99', 8);
  assert.deepEqual([lv.width, lv.height], [25, 8]);
  // The L's stem, and the v's point.
  assert.deepEqual([1, 2, 3, 4, 5, 6].map((y) => lv.bits[y * 25]), [1, 1, 1, 1, 1, 1]);
  assert.deepEqual([lv.bits[6 * 25 + 7], lv.bits[6 * 25 + 6], lv.bits[6 * 25 + 8]], [1, 0, 0]);
  assert.equal(core.pixelText('a', 10), null);
  assert.equal(core.pixelText('小智 Lv.99', 16, { reach: 20 }).width, 20);

  const cli = process.env.VARNEL_CLI;
  if (!cli) {
    t.diagnostic('VARNEL_CLI not set: not compared with varnel-cli');
    return;
  }
  const blank = join(folder, 'blank.bmp');
  writeFileSync(blank, core.encodeBmp(new Uint8Array(12288)));
  for (const [size, text, x, y] of [[8, 'Lv.99 小智', 3, 2], [12, '小智 Lv.99', 150, 20], [16, '小智 Lv.99', -4, 40]]) {
    const out = join(folder, `pixel-${size}.bmp`);
    execFileSync(cli, ['draw', blank, '--text', text, '--at', `${x},${y}`, '--font', 'pixel', '--size', String(size),
      '-o', out]);
    const mask = core.pixelText(text, size, { reach: 192 - x });
    const doodle = new Uint8Array(12288);
    for (let my = 0; my < mask.height; ++my) {
      for (let mx = 0; mx < mask.width; ++mx) {
        const [dx, dy] = [x + mx, y + my];
        if (mask.bits[my * mask.width + mx] && dx >= 0 && dx < 192 && dy >= 0 && dy < 64) doodle[at(dx, dy)] = 1;
      }
    }
    assert.deepEqual(new Uint8Array(readFileSync(out)), core.encodeBmp(doodle), `${size} px`);
  }
});
