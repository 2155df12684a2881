#include "DoodleText.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace varnel {

QString defaultDoodleTextFamily() {
    // SimSun carries hand-made bitmaps for small sizes on Windows; the
    // others are the common Chinese fonts of Linux desktops, sharpest first.
    static const char* const kPreferred[] = {
        "SimSun",
        "NSimSun",
        "WenQuanYi Zen Hei Sharp",
        "WenQuanYi Micro Hei",
        "WenQuanYi Zen Hei",
        "Noto Sans CJK SC",
        "Source Han Sans SC",
        "Microsoft YaHei",
        "Droid Sans Fallback",
    };
    for (const char* family : kPreferred) {
        const QString name = QString::fromLatin1(family);
        if (QFontDatabase::hasFamily(name)) {
            return name;
        }
    }
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (!chinese.isEmpty()) {
        return chinese.front();
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

DoodleMask renderDoodleText(const QString& text, const DoodleTextStyle& style) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (line.isEmpty()) {
        return {};
    }

    QFont font(style.family);
    font.setPixelSize(std::clamp(style.pixelSize, kDoodleTextSmallest, kDoodleTextLargest));
    font.setBold(style.bold);
    // No smoothing and no kerning that depends on the device: the mask is
    // the same wherever it is drawn.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setKerning(false);

    const QFontMetrics metrics(font);
    const int ascent = metrics.ascent();
    const int height = std::max(1, ascent + metrics.descent());
    const QRect inked = metrics.boundingRect(line);
    const int width = std::max({1, metrics.horizontalAdvance(line), inked.right() + 1});

    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(0, ascent), line);
    }

    DoodleMask mask{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // Unsmoothed, every pixel is black or white; the middle only
            // guards against a font that smooths regardless.
            mask.bits[static_cast<std::size_t>(y) * width + x] = qGray(row[x]) < 128 ? 1 : 0;
        }
    }
    return mask;
}

}  // namespace varnel
