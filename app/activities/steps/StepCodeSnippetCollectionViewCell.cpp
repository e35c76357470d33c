#include "app/activities/steps/StepCodeSnippetCollectionViewCell.h"

#include "app/activities/steps/SnippetBridge.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/program/editor/EditorBridge.h"
#include "app/robot/RobotManager.h"
#include "app/foundation/core/Macros.h"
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
      webViewSlot_(new QWidget(backgroundCardView())),
      webViewContainerView_(new QWidget(contentView())),
      buttonContainerView_(new QWidget(backgroundCardView())),
      codeCopyButton_(new AdjustableFontSolidButton(buttonContainerView_)) {
    cardLayout()->addWidget(webViewSlot_, 1);
    cardLayout()->addWidget(buttonContainerView_);
    // The page lies over the card, in the card's slot for it, rather than inside the card: the
    // card is drawn through its shadow's effect, which never shows the page's later frames.
    ViewQuadrilateral::makeFullSizeInView(webViewContainerView_, webViewSlot_);
    webViewContainerView_->raise();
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

// The list configures its cells at every layout pass: the page (loaded as the bridge is made) is
// loaded again only for a new font size, which is part of the page; a page reloaded that often
// would never become ready. Another snippet on a ready page loads at once.
void StepCodeSnippetCollectionViewCell::configureForCodeSnippet(const QString& codeSnippet, StepCodeSnippetCellDelegate* delegate,
                                                                CanvasActivityDisplayMode mode) {
    const bool increaseFont = mode == CanvasActivityDisplayMode::StepsOnly;
    const bool reloadPage = editorBridge_->increaseFont() != increaseFont;
    const bool newSnippet = !programFile_ || codeSnippet != codeSnippet_;
    delegate_.set(delegate);
    codeCopyButton_->adjustFontSizeFor(mode);
    if (newSnippet) {
        codeSnippet_ = codeSnippet;
        programFile_ = ProgramFileModel::initWithType(textProgramType);
        // A text program's data is its code after a ";".
        programFile_->setData(QStringLiteral(";") + codeSnippet);
    }
    if (reloadPage) {
        editorBridge_->setIncreaseFont(increaseFont);
        editorBridge_->loadWebView();
    }
    if (codeMirrorLoaded_ && (newSnippet || reloadPage)) loadProgram();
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
