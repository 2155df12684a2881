#pragma once

#include <QDialog>
#include <QImage>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "Prompts.hpp"
#include "RememberedFolders.hpp"
#include "draw/EditSession.hpp"
#include "draw/ReferencePicture.hpp"
#include "platform/File.hpp"

class QAbstractButton;
class QAction;
class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;
class QToolBar;

namespace varnel {

class CanvasView;
class DoodleCanvas;
class TextFontBox;

// The editor window "编辑涂鸦": the doodle magnified on a canvas that scrolls
// inside the window, drawn on with the tools of its tool bar and the
// options of the row under it, beside it at its real size; a picture to
// trace over may lie faintly under the doodle. Run modally; the caller takes
// doodle() when the run ends with Accepted.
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
    // The pickers and message boxes of the reference picture: real ones,
    // over the editor, unless set. The prompts must outlive the editor.
    void setPrompts(Prompts* prompts) { m_prompts = prompts; }

    // The area the window stays inside, the screen's available area unless
    // a test gives another: the window is sized for the largest zoom at
    // which its frame and all of the canvas fit the area, placed inside it,
    // and never grows beyond it; larger zooms scroll.
    void fitToScreenArea(QRect area);

    // The picture to trace over, read as every picture is read; a picture
    // that cannot be read is told to the user and changes nothing.
    void openReference(const std::filesystem::path& path);
    const std::optional<ReferencePicture>& reference() const { return m_reference; }

public slots:
    void accept() override;
    // Escape, 取消 and the close box: asks first when the doodle was changed.
    void reject() override;
    // "描图…": the picker, then the picture.
    void chooseReference();

private slots:
    void selectTool(QAction* action);
    void beginText();
    void renderPendingText();
    // False when the text could not be drawn, which the user was told.
    bool commitText();
    void showPointer(std::optional<varnel::DoodlePoint> pixel);
    void showZoom(int zoom);
    void pressReturn();
    void pressEscape();
    void copySelection();
    void cutSelection();
    void pasteSelection();

private:
    void createActions();
    QToolBar* createToolBar();
    QWidget* createOptionsRow();
    QWidget* createTextOptions(QWidget* row);
    QWidget* createReferenceRow();
    // text is one of windowTexts; a command without one is a key alone.
    QAction* addCommand(const char* text, const QList<QKeySequence>& keys, const char* objectName);
    QAction* commandAction(EditCommand command) const;
    void runCommand(EditCommand command);
    // After an operation of the session: shown, the tool and the undo
    // buttons as the session has them.
    void edited();
    void showSteps();
    // The options row as the session's options stand, only the tool's own shown.
    void showToolOptions();
    void changeOptions(const std::function<void(ToolOptions&)>& change);
    // The pending text's pixels at `at`; nothing, the user told why, when
    // there is not the memory for them.
    std::optional<DoodleMask> renderText(DoodlePoint at);
    void rememberTextStyle() const;

    // Zoomed with the doodle pixel under a point of the view kept under it.
    void zoomTo(int zoom, QPoint anchor);
    void zoomAboutMiddle(int zoom);
    void panBy(QPoint by);
    void showReference();
    void toggleReference();
    // The reference picture changed as the user asked, then shown; nothing
    // without one.
    void changeReference(const std::function<void(ReferencePicture&)>& change);
    QMargins expectedFrameMargins() const;

    EditSession m_session;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts* m_prompts;
    RememberedFolders m_folders;
    DoodleCanvas* m_canvas;
    CanvasView* m_scroll;
    QWidget* m_realSize;
    QLabel* m_pointerLabel;
    QLabel* m_zoomLabel;
    QActionGroup* m_tools;
    // In the order of kEditTools and kEditCommands.
    std::array<QAction*, std::size(kEditTools)> m_toolActions{};
    std::array<QAction*, std::size(kEditCommands)> m_commandActions{};
    QAction* m_openReference;

    // The options row: each group shown for the tools that take it.
    QWidget* m_colours;
    QWidget* m_brushOptions;
    QSpinBox* m_brushSize;
    QButtonGroup* m_brushShapes;
    QWidget* m_patternOptions;
    QButtonGroup* m_patterns;
    QCheckBox* m_filled;
    QAbstractButton* m_mirrorLeftRight;
    QAbstractButton* m_mirrorTopBottom;
    QAbstractButton* m_placeMirror;
    QWidget* m_textOptions;
    TextFontBox* m_font;
    QSpinBox* m_textSize;
    QCheckBox* m_bold;
    QLineEdit* m_text;

    // The picture to trace over, while the editor is open.
    std::optional<ReferencePicture> m_reference;
    QImage m_referencePicture;
    QWidget* m_referenceRow;
    QCheckBox* m_referenceShown;
    QSlider* m_referenceOpacity;
    QSlider* m_referenceZoom;
    QLabel* m_referenceZoomLabel;
    QAbstractButton* m_referenceMove;

    DiscardQuestion m_askDiscard;
};

}  // namespace varnel
