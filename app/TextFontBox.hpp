#pragma once

#include <QComboBox>
#include <QString>

#include "draw/DoodleDrawing.hpp"

class QCheckBox;
class QSpinBox;

namespace varnel {

// The text tool's choice of font: Varnel's own pixel font first, then the
// fonts installed. The pixel font comes in 8, 12 and 16 pixels: while it is
// chosen, the size box steps through those sizes.
class TextFontBox : public QComboBox {
    Q_OBJECT

public:
    // What choice() says for the pixel font; anything else is a family.
    static const QString kPixelFontChoice;

    explicit TextFontBox(QWidget* parent = nullptr);

    bool isPixelFont() const { return currentIndex() == 0; }
    // The choice as it may be remembered, and chosen again: kPixelFontChoice
    // or a family's name. A family no longer installed chooses the default.
    QString choice() const;
    void setChoice(const QString& choice);

    // The size box this choice governs, and the bold box it reads; both
    // must outlive it.
    void governSize(QSpinBox* size, QCheckBox* bold);

    // The text in the font chosen, at the size and boldness of the boxes
    // governed, as renderDoodleText() and renderPixelText() draw it.
    DoodleMask render(const QString& text, int reach) const;

signals:
    void choiceChanged();

private:
    void applyToSize();

    QSpinBox* m_size = nullptr;
    QCheckBox* m_bold = nullptr;
    int m_sizeBefore = 12;  // the size to go back to when a family is chosen again
};

}  // namespace varnel
