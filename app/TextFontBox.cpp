#include "TextFontBox.hpp"

#include <QCheckBox>
#include <QFont>
#include <QFontDatabase>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <cstdlib>

#include "DoodleText.hpp"
#include "WindowTexts.hpp"
#include "draw/PixelFont.hpp"

namespace varnel {

const QString TextFontBox::kPixelFontChoice = QStringLiteral("pixel");

namespace {

// The pixel font's size nearest to a size of the other fonts.
int nearestPixelSize(int size) {
    return *std::ranges::min_element(kPixelFontSizes, {}, [size](int s) { return std::abs(s - size); });
}

}  // namespace

TextFontBox::TextFontBox(QWidget* parent) : QComboBox(parent) {
    addItem(windowText(windowTexts::kPixelFont));
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        addItem(family);
        setItemData(count() - 1, QFont(family), Qt::FontRole);
    }
    setChoice(defaultDoodleTextFamily());
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        applyToSize();
        emit choiceChanged();
    });
}

QString TextFontBox::choice() const { return isPixelFont() ? kPixelFontChoice : currentText(); }

void TextFontBox::setChoice(const QString& choice) {
    int index = choice == kPixelFontChoice ? 0 : findText(choice, Qt::MatchExactly);
    if (index <= 0) index = std::max(1, findText(defaultDoodleTextFamily(), Qt::MatchExactly));
    if (choice == kPixelFontChoice) index = 0;
    setCurrentIndex(std::min(index, count() - 1));
}

void TextFontBox::governSize(QSpinBox* size, QCheckBox* bold) {
    m_size = size;
    m_bold = bold;
    m_sizeBefore = size->value();
    // Steps of 4 from 8 land on the pixel font's sizes; a size typed in
    // between goes to the nearest of them.
    connect(size, &QSpinBox::valueChanged, this, [this](int value) {
        if (!isPixelFont()) {
            m_sizeBefore = value;
        } else if (!isPixelFontSize(value)) {
            m_size->setValue(nearestPixelSize(value));
        }
    });
    applyToSize();
}

void TextFontBox::applyToSize() {
    if (m_size == nullptr) return;
    const QSignalBlocker quiet(m_size);
    if (isPixelFont()) {
        m_size->setRange(kPixelFontSizes[0], kPixelFontSizes[std::size(kPixelFontSizes) - 1]);
        m_size->setSingleStep(kPixelFontSizes[1] - kPixelFontSizes[0]);
        m_size->setValue(nearestPixelSize(m_sizeBefore));
    } else {
        m_size->setRange(kDoodleTextSmallest, kDoodleTextLargest);
        m_size->setSingleStep(1);
        m_size->setValue(m_sizeBefore);
    }
}

DoodleMask TextFontBox::render(const QString& text, int reach) const {
    const int size = m_size != nullptr ? m_size->value() : DoodleTextStyle{}.pixelSize;
    const bool bold = m_bold != nullptr && m_bold->isChecked();
    if (isPixelFont()) return renderPixelText(text.toStdString(), nearestPixelSize(size), reach, bold);
    return renderDoodleText(text, {currentText(), size, bold}, reach);
}

}  // namespace varnel
