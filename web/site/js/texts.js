// The page's texts: the window's own in Chinese, and English for a browser
// whose language is not Chinese.
import { SaveCheck } from './core.js';

const kChinese = {
  readFromSave: '从存档导出→',
  writeToSave: '←导入至存档',
  exportToImage: '导出至图片→',
  importFromImage: '←从图片导入',
  exportPng: '导出为 PNG',
  doodle: '涂鸦',
  undo: '撤销',
  redo: '重做',
  pencil: '铅笔',
  line: '直线',
  rectangle: '矩形',
  ellipse: '椭圆',
  fill: '填充',
  text: '文字',
  select: '选择',
  filled: '实心',
  drawPaper: '用白色画',
  invert: '反色',
  flipHorizontal: '水平翻转',
  flipVertical: '垂直翻转',
  clear: '清空',
  shiftLeft: '左移',
  shiftRight: '右移',
  shiftUp: '上移',
  shiftDown: '下移',
  delete: '删除',
  cut: '剪切',
  copy: '复制',
  paste: '粘贴',
  size: '大小',
  bold: '粗体',
  typeTextHint: '在涂鸦上单击，再输入文字',
  preview: '预览',
  blackWhite2: '黑2/白2',
  blackWhite: '黑/白',
  // The game pairs as messages name them.
  pairNames: { BlackWhite2: '黑2/白2', BlackWhite: '黑/白' },
  ok: '确定',
  cancel: '取消',
  warningCaption: '警示',
  backUpWarning: '由于本程序可能存在缺陷，因此在使用本程序之前，请一定要：\n备份存档！\n如果你已经备份完毕，请按确定',
  writeWarning: '请一定选择口袋妖怪黑/白/黑2/白2的存档文件，并确保窗口左侧的单选框内已正确选择对应的游戏。'
    + '若选择别的文件或不对应的存档将造成不可挽回的数据损坏！\n请一定提前备份存档！\n按“确定”继续',
  cannotOpenFile: '未能打开文件！此文件可能正在被其它程序使用！',
  cannotOpenPicture: '未能打开图片！',
  cannotDecodePicture: (format) => `此浏览器未能解码这个 ${format} 图片：图片可能已损坏，或者此浏览器不读 ${format} 图片。`,
  writeDone: '已成功导入！',
  exportDone: '成功导出图片！',
  exportFailed: '导出图片失败！',
  downloadNote: (name) => `修改后的存档已作为“${name}”下载。你打开的存档文件保持原样，可作为备份保留。`,
  writeInPlace: '写回原文件',
  writtenInPlace: (name) => `已写回“${name}”。`,
  privacy: '一切都在本机的浏览器中完成：存档和图片不会离开你的电脑。你打开的文件不会被修改：写入的结果以下载的形式保存，原文件即是备份。',
  dropHint: '也可以把存档或图片拖放到此页面上。',
  options: '图片转换选项',
  threshold: '亮度阀值',
  zoom: '缩放',
  zoomReset: '缩放复位',
  dragHint: '拖动左侧图像可移动其位置',
  moveReset: '移动复位',
  fitHint: '双击预览或按 F 键：整幅图片居中放入。',
  method: '转换方法',
  areaSampling: '区域平均取样',
  gamma: '伽马',
  contrast: '对比度',
  invertTone: '反相（黑白颠倒）',
  methodNames: {
    thresholds: '亮度阀值（原有规则）',
    'floyd-steinberg': 'Floyd–Steinberg 误差扩散',
    atkinson: 'Atkinson 误差扩散',
    ordered: '有序抖动（8×8 Bayer）',
    'blue-noise': '蓝噪声抖动',
    best: '最佳效果（较慢）',
  },
  // What the core answered a write, in its own words.
  saveAnswer: (check, text) => text,
};

const kEnglish = {
  readFromSave: 'From save →',
  writeToSave: '← To save',
  exportToImage: 'To picture →',
  importFromImage: '← From picture',
  exportPng: 'Export as PNG',
  doodle: 'Doodle',
  undo: 'Undo',
  redo: 'Redo',
  pencil: 'Pencil',
  line: 'Line',
  rectangle: 'Rectangle',
  ellipse: 'Ellipse',
  fill: 'Fill',
  text: 'Text',
  select: 'Select',
  filled: 'Filled',
  drawPaper: 'Draw in white',
  invert: 'Invert',
  flipHorizontal: 'Flip horizontally',
  flipVertical: 'Flip vertically',
  clear: 'Clear',
  shiftLeft: 'Move left',
  shiftRight: 'Move right',
  shiftUp: 'Move up',
  shiftDown: 'Move down',
  delete: 'Delete',
  cut: 'Cut',
  copy: 'Copy',
  paste: 'Paste',
  size: 'Size',
  bold: 'Bold',
  typeTextHint: 'Click on the doodle, then type',
  preview: 'Preview',
  blackWhite2: 'B2/W2',
  blackWhite: 'B/W',
  pairNames: { BlackWhite2: 'Black 2/White 2', BlackWhite: 'Black/White' },
  ok: 'OK',
  cancel: 'Cancel',
  warningCaption: 'Warning',
  backUpWarning: 'This program may have faults, so before you use it, be sure to:\nback up your save!\nIf your backup is done, press OK',
  writeWarning: 'Be sure to choose a save file of Pokémon Black/White/Black 2/White 2, and make sure that its game '
    + 'is selected on the left of the window. Choosing another file or a save of the other game will damage data '
    + 'beyond repair!\nBe sure to back up your save first!\nPress “OK” to go on',
  cannotOpenFile: 'Could not open the file! Another program may be using it!',
  cannotOpenPicture: 'Could not open the picture!',
  cannotDecodePicture: (format) => `This browser could not decode this ${format} picture: it may be damaged, or this browser may not read ${format} pictures.`,
  writeDone: 'Written into the save!',
  exportDone: 'Picture exported!',
  exportFailed: 'Exporting the picture failed!',
  downloadNote: (name) => `The changed save was downloaded as “${name}”. The save file you opened is unchanged: keep it as your backup.`,
  writeInPlace: 'Write back into the file',
  writtenInPlace: (name) => `Written back into “${name}”.`,
  privacy: 'Everything happens in your browser, on your machine: no save or picture leaves your computer. The files you open are never changed: what is written comes as a download, and the original is your backup.',
  dropHint: 'You can also drop a save or a picture onto this page.',
  options: 'Picture conversion options',
  threshold: 'Threshold',
  zoom: 'Zoom',
  zoomReset: 'Reset zoom',
  dragHint: 'Drag the picture to move it',
  moveReset: 'Reset offset',
  fitHint: 'Double-click the preview or press F to fit the whole picture, centred.',
  method: 'Method',
  areaSampling: 'Average over areas',
  gamma: 'Gamma',
  contrast: 'Contrast',
  invertTone: 'Invert (black for white)',
  methodNames: {
    thresholds: 'Brightness thresholds (the original rule)',
    'floyd-steinberg': 'Floyd–Steinberg error diffusion',
    atkinson: 'Atkinson error diffusion',
    ordered: 'Ordered dither (8×8 Bayer)',
    'blue-noise': 'Blue-noise dither',
    best: 'Best result (slower)',
  },
  saveAnswer: (check, text, selected, other) => {
    const unchanged = ' The save was not changed.';
    // What the core adds after its first line (a copy damaged before the
    // write) comes as the core words it.
    const more = text.split('\n').slice(1).map((line) => `\n${line}`).join('');
    if (check === SaveCheck.Ok) return `Written into the save!${more}`;
    if (check === SaveCheck.BothCopiesDamaged) {
      return 'Both copies of this save\'s data are damaged: no whole copy is left to keep, so nothing is written.'
        + unchanged;
    }
    if (check === SaveCheck.OtherPair) {
      return `This save belongs to “${other}”, not to the selected “${selected}”. `
        + 'Select its game on the left of the window and try again.' + unchanged;
    }
    if (check === SaveCheck.TooShort || check === SaveCheck.TableInvalid) {
      return 'This file is not a valid Black/White or Black 2/White 2 save (it may be damaged or of another format).'
        + unchanged;
    }
    return text;
  },
};

export function isChinese(languages) {
  return (languages || []).length > 0 && /^zh\b/i.test(languages[0]);
}

export function textsFor(languages) {
  return isChinese(languages) ? kChinese : kEnglish;
}
