#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "draw/EditSession.hpp"

class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QLayout;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace varnel {

class DoodleCanvas;
class TextFontBox;

// The editor window "编辑涂鸦": the doodle magnified on a canvas, drawn on
// with the tools of its tool bar, beside it at its real size. Run modally;
// the caller takes doodle() when the run ends with Accepted.
class DoodleEditor : public QDialog {
    Q_OBJECT

public:
    // Whether edits may be thrown away: asked when the user cancels after
    // changing the doodle.
    using DiscardQuestion = std::function<bool(QWidget* editor)>;

    explicit DoodleEditor(const Doodle& doodle, QWidget* owner = nullptr);
    ~DoodleEditor() override;

    // The doodle as the editor shows it.
    Doodle doodle() const { return m_session.doodle(); }
    EditSession& session() { return m_session; }
    DoodleCanvas* canvas() const { return m_canvas; }
    // A real message box unless set; tests answer in the user's place.
    void setDiscardQuestion(DiscardQuestion ask) { m_askDiscard = std::move(ask); }

    // The largest zoom from 2 to 8 at which the editor fits the area.
    static int fittingZoom(QSize available);

public slots:
    void accept() override;
    // Escape, 取消 and the close box: asks first when the doodle was changed.
    void reject() override;

private slots:
    void selectTool(QAction* action);
    void beginText();
    void renderPendingText();
    // False when the text could not be drawn, which the user was told.
    bool commitText();
    void showPointer(std::optional<varnel::DoodlePoint> pixel);
    void showZoom(int zoom);
    void fitCanvas();
    void pressReturn();
    void pressEscape();
    void copySelection();
    void cutSelection();
    void pasteSelection();

private:
    void createActions();
    QToolBar* createToolBar();
    QLayout* createTextRow();
    // text is one of windowTexts; a command without one is a key alone.
    QAction* addCommand(const char* text, const QList<QKeySequence>& keys, const char* objectName);
    void runCommand(EditCommand command);
    // After an operation of the session: shown, the tool and the undo
    // buttons as the session has them.
    void edited();
    void showSteps();
    // The pending text's pixels at `at`; nothing, the user told why, when
    // there is not the memory for them.
    std::optional<DoodleMask> renderText(DoodlePoint at);

    EditSession m_session;
    DoodleCanvas* m_canvas;
    QScrollArea* m_scroll;
    QWidget* m_realSize;
    QLabel* m_pointerLabel;
    QLabel* m_zoomLabel;
    QActionGroup* m_tools;
    // In the order of kEditTools and kEditCommands.
    std::array<QAction*, std::size(kEditTools)> m_toolActions{};
    std::array<QAction*, std::size(kEditCommands)> m_commandActions{};
    QAction* m_undo;
    QAction* m_redo;
    QAction* m_grid;
    QAction* m_zoomIn;
    QAction* m_zoomOut;
    TextFontBox* m_font;
    QSpinBox* m_textSize;
    QCheckBox* m_bold;
    QLineEdit* m_text;
    DiscardQuestion m_askDiscard;
};

}  // namespace varnel
