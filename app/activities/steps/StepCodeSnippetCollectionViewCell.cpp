#include "app/activities/steps/StepCodeSnippetCollectionViewCell.h"

#include "app/activities/steps/SnippetBridge.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/program/editor/EditorBridge.h"
#include "app/robot/RobotManager.h"
#include "app/shell/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>

namespace kuldar {

namespace {

StepCodeSnippetCollectionViewCell::ConnectedRobotType& connectedRobotType() {
    static StepCodeSnippetCollectionViewCell::ConnectedRobotType source;
    return source;
}

int currentRobotType() {
    if (connectedRobotType()) return connectedRobotType()();
    const RobotManager& robots = RobotManager::sharedInstance();
    return robots.isRobotConnected() ? robots.robotType() : 0;
}

}  // namespace

StepCodeSnippetCollectionViewCell::StepCodeSnippetCollectionViewCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent),
      webViewContainerView_(new QWidget(backgroundCardView())),
      buttonContainerView_(new QWidget(backgroundCardView())),
      codeCopyButton_(new AdjustableFontSolidButton(buttonContainerView_)) {
    cardLayout()->addWidget(webViewContainerView_, 1);
    cardLayout()->addWidget(buttonContainerView_);
    codeCopyButton_->setTitle(Macros::trovString(QStringLiteral("Copy Code")));
    codeCopyButton_->setImage(ImageColor::bundledImageNamed(QStringLiteral("make_copy")));
    codeCopyButton_->setTitleFont(TrovFont::mediumTrovFontOfSize(14));
    codeCopyButton_->setFillColor(QColor(TrovColor::quevBlue()));
    codeCopyButton_->setTitleColor(QColor(Qt::white));
    codeCopyButton_->setFixedHeight(32);
    codeCopyButton_->setMinimumWidth(120);
    codeCopyButton_->setContentEdgeInsets({0, 12, 0, 12});
    codeCopyButton_->awakeFromNib();
    auto* buttons = new QHBoxLayout(buttonContainerView_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(codeCopyButton_);
    connect(codeCopyButton_, &QAbstractButton::clicked, this, [this] { copyCodeButtonTapped(); });
    editorBridge_ = std::make_unique<EditorBridge>(std::make_shared<SnippetBridge>(this), true, false, webViewContainerView_,
                                                   [this] { loadProgram(); });
}

StepCodeSnippetCollectionViewCell::~StepCodeSnippetCollectionViewCell() = default;

void StepCodeSnippetCollectionViewCell::setConnectedRobotType(ConnectedRobotType source) { connectedRobotType() = std::move(source); }

void StepCodeSnippetCollectionViewCell::layoutSubviews() { ViewQuadrilateral::makeRounded(codeCopyButton_); }

void StepCodeSnippetCollectionViewCell::configureForCodeSnippet(const QString& codeSnippet, StepCodeSnippetCellDelegate* delegate,
                                                                CanvasActivityDisplayMode mode) {
    editorBridge_->setIncreaseFont(mode == CanvasActivityDisplayMode::StepsOnly);
    editorBridge_->loadWebView();
    codeSnippet_ = codeSnippet;
    delegate_.set(delegate);
    codeCopyButton_->adjustFontSizeFor(mode);
    programFile_ = ProgramFileModel::initWithType(textProgramType);
    // A text program's data is its code after a ";".
    programFile_->setData(QStringLiteral(";") + codeSnippet);
    if (codeMirrorLoaded_) loadProgram();
}

// The ";" marks the data as a text program's; the page shows its data as it stands, so it gets
// the code alone.
void StepCodeSnippetCollectionViewCell::loadProgram() {
    if (programFile_) {
        const std::shared_ptr<ProgramFileModel> shown = ProgramFileModel::initWithType(textProgramType);
        shown->setData(codeSnippet_);
        editorBridge_->loadProgram(*shown, false);
    }
    codeMirrorLoaded_ = true;
}

void StepCodeSnippetCollectionViewCell::copyCodeButtonTapped() {
    if (StepCodeSnippetCellDelegate* target = delegate_.get()) target->codeSnippetCellDidTapCopyForCodeSnippet(codeSnippet_);
}

void StepCodeSnippetCollectionViewCell::checkProgramCompatibility() {
    if (const int robotType = currentRobotType()) editorBridge_->setConnectedRobot(robotType);
}

}  // namespace kuldar
