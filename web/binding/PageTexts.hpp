#pragma once

#include "texts/Translatable.hpp"

// The texts that only the web page shows, in Chinese, with their English in
// i18n/varnel_en.ts like every other text. The page takes them, the window's
// and the core's from the catalogue that scripts/page_texts.py makes at
// build time; a text the window also shows is the window's, never one here.
namespace varnel::pageTexts {
inline constexpr const char* kExportPng = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "导出为 PNG");
inline constexpr const char* kDoodle = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "涂鸦");
inline constexpr const char* kPreview = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "预览");
// The editor's tools and commands beside the window's
inline constexpr const char* kShiftLeft = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "左移");
inline constexpr const char* kShiftRight = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "右移");
inline constexpr const char* kShiftUp = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "上移");
inline constexpr const char* kShiftDown = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "下移");
// Files come and go through the browser: %1 the save's file name.
inline constexpr const char* kDownloadNote = VARNEL_TRANSLATE_NOOP(
    "varnel::PageTexts", "修改后的存档已作为“%1”下载。你打开的存档文件保持原样，可作为备份保留。");
inline constexpr const char* kWriteInPlace = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "写回原文件");
inline constexpr const char* kWrittenInPlace = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "已写回“%1”。");
inline constexpr const char* kPrivacy = VARNEL_TRANSLATE_NOOP(
    "varnel::PageTexts",
    "一切都在本机的浏览器中完成：存档和图片不会离开你的电脑。你打开的文件不会被修改：写入的结果以下载的形式保存，原文件即是备份。");
inline constexpr const char* kDropHint =
    VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "也可以把存档或图片拖放到此页面上。");
inline constexpr const char* kFitHint =
    VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "双击预览或按 F 键：整幅图片居中放入。");
// The same on a touch screen, and the button that does it.
inline constexpr const char* kFitHintTouch =
    VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "拖动预览可移动图片，两指张合可缩放；轻点两下预览：整幅图片居中放入。");
inline constexpr const char* kFit = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "整幅放入");
// Follows "未能打开图片！" when the browser decodes no picture of a format the
// file's first bytes announce: %1 the format's name ("TIFF").
inline constexpr const char* kCannotDecodePicture = VARNEL_TRANSLATE_NOOP(
    "varnel::PageTexts", "此浏览器未能解码这个 %1 图片：图片可能已损坏，或者此浏览器不读 %1 图片。");
// The page kept for use with no network: a new version installed in the
// background waits for a reload, which starts the page afresh.
inline constexpr const char* kUpdateReady = VARNEL_TRANSLATE_NOOP(
    "varnel::PageTexts", "Varnel 的新版本已就绪。重新载入此页面即可使用；尚未导出或写入存档的涂鸦不会保留。");
inline constexpr const char* kReload = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "重新载入");
// The written save handed to another app (an emulator, a file manager): %1
// the save's file name.
inline constexpr const char* kShareSave = VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "分享存档");
inline constexpr const char* kCannotShare =
    VARNEL_TRANSLATE_NOOP("varnel::PageTexts", "未能分享“%1”。已下载的存档不受影响。");
}  // namespace varnel::pageTexts
