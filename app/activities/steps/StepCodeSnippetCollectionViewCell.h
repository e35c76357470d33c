#pragma once

#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/activities/steps/StepCodeSnippetCellDelegate.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <functional>
#include <memory>

namespace kuldar {

class AdjustableFontSolidButton;
class EditorBridge;
class ProgramFileModel;

// A code snippet of a step's text, shown by the editor page read-only as a text program (so it
// has the editor's highlighting and can be neither edited nor run), with a "Copy Code" button.
// The page is made with the cell and reloaded when the font size changes; once a page has been
// ready, a new snippet loads at once (and again when a reloaded page is ready).
class StepCodeSnippetCollectionViewCell : public StepBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("codeSnippetIdentifier");
    static constexpr int textProgramType = 2;
    // The RobotType of the connected robot, 0 when none.
    using ConnectedRobotType = std::function<int()>;

    explicit StepCodeSnippetCollectionViewCell(QWidget* parent = nullptr);
    ~StepCodeSnippetCollectionViewCell() override;

    void configureForCodeSnippet(const QString& codeSnippet, StepCodeSnippetCellDelegate* delegate, CanvasActivityDisplayMode mode);
    void loadProgram();
    void copyCodeButtonTapped();
    // Tells the page the connected robot, when there is one.
    void checkProgramCompatibility();

    // The robot manager's unless set (tests set their own; none puts the robot manager's back).
    static void setConnectedRobotType(ConnectedRobotType source);

    const QString& codeSnippet() const { return codeSnippet_; }
    const std::shared_ptr<ProgramFileModel>& programFile() const { return programFile_; }
    bool codeMirrorLoaded() const { return codeMirrorLoaded_; }
    EditorBridge* editorBridge() const { return editorBridge_.get(); }
    StepCodeSnippetCellDelegate* delegate() const { return delegate_.get(); }
    QWidget* buttonContainerView() const { return buttonContainerView_; }
    QWidget* webViewContainerView() const { return webViewContainerView_; }
    AdjustableFontSolidButton* codeCopyButton() const { return codeCopyButton_; }

protected:
    void layoutSubviews() override;

private:
    QString codeSnippet_;
    std::shared_ptr<ProgramFileModel> programFile_;
    bool codeMirrorLoaded_ = false;
    WeakDelegate<StepCodeSnippetCellDelegate> delegate_;
    QWidget* webViewSlot_;
    QWidget* webViewContainerView_;
    QWidget* buttonContainerView_;
    AdjustableFontSolidButton* codeCopyButton_;
    std::unique_ptr<EditorBridge> editorBridge_;
};

}  // namespace kuldar
