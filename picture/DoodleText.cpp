#include "DoodleText.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <new>

namespace varnel {

namespace {

// How far, in ems, a line is drawn beyond what can be seen: room for all a
// later glyph can change of an earlier one (a ligature, a mark, a glyph
// reaching back left of its place), so that the pixels that show are those
// of the whole line.
constexpr int kEmsBeyondReach = 4;

// Whether some character may be written right to left, or turn others so:
// the line's left is then not where its text starts.
bool mayRunRightToLeft(const QString& line) {
    for (const char32_t c : line.toUcs4()) {
        switch (QChar::direction(c)) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirAN:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
            case QChar::DirFSI: return true;
            default: break;
        }
    }
    return false;
}

// The shortest start of the line, of whole characters, whose advance reaches
// width, found by doubling so that a long line is never measured whole;
// the line itself when it is shorter.
QString lineStartReaching(const QString& line, const QFontMetrics& metrics, qint64 width) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    for (qsizetype length = 64; length < line.size(); length *= 2) {
        characters.setPosition(length);
        if (!characters.isAtBoundary() && characters.toNextBoundary() < 0) break;
        const QString start = line.left(characters.position());
        if (metrics.horizontalAdvance(start) >= width) return start;
    }
    return line;
}

}  // namespace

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

DoodleMask renderDoodleText(const QString& text, const DoodleTextStyle& style, int reach) {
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
    // Only what can be seen, and the room beyond it: a text of any length
    // takes the same memory, and written left to right the same time.
    const qint64 drawn = qint64{reach} + qint64{kEmsBeyondReach} * font.pixelSize();
    if (!mayRunRightToLeft(line)) line = lineStartReaching(line, metrics, drawn);
    const QRect inked = metrics.boundingRect(line);
    const int width = static_cast<int>(std::min<qint64>(
        std::max({1, metrics.horizontalAdvance(line), inked.right() + 1}), std::max<qint64>(1, drawn)));

    QImage canvas(width, height, QImage::Format_ARGB32);
    if (canvas.isNull()) throw std::bad_alloc();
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
