#include "app/classes/assignments/AssignmentAnswerReviewViewController.h"

#include "app/activities/media/FullScreenMediaPresenter.h"
#include "app/classes/assignments/AssignmentAnswersReviewDataSource.h"
#include "app/classes/assignments/AssignmentDetailsViewDelegate.h"
#include "app/classes/assignments/AssignmentReviewLayouts.h"
#include "app/content/classes/ClassStudentModel.h"
#include "app/content/classes/assignment/StudentAssignmentReviewModel.h"
#include "app/content/edits/ProgramIcons.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/classes/assignments/TeacherClassesLook.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"

#include <QBoxLayout>

namespace kuldar {

namespace {

SolidButton* footerButton(QWidget* row, const QString& name, const QString& title, const QColor& fill) {
    auto* button = new SolidButton(row);
    button->setObjectName(name);
    button->setTitle(localized(title));
    // The application's bold face, as the student list's cancel button: a button left without a
    // font draws its title in the platform's fallback face.
    button->setTitleFont(TrovFont::boldTrovFontOfSize(16));
    button->setFixedHeight(AssignmentAnswerReviewViewController::buttonHeight);
    button->setFillColor(fill);
    button->setTintColor(QColor(Qt::white));
    // Each button keeps its half of the row when the other is hidden: a button never moves
    // under another.
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    static_cast<QBoxLayout*>(row->layout())->addWidget(button, 1);
    return button;
}

// Drawn as the class's own cancel button is: a red outline on the card's colour (white, or dark
// grey in the dark style), quieter than the filled buttons of the row above.
void outlineAsDestructive(SolidButton* button) {
    const QColor red(TrovColor::quevRed());
    button->setFillColor(TeacherClassesLook::card());
    button->setBorderColor(red);
    button->setBorderWidth(1);
    button->setTitleColor(red);
    button->setTintColor(red);
}

// The canvas's icon in the button's white, at the title's size: the icons are drawn in the
// canvases' own colours, one of them the button's blue.
Image buttonIcon(const Image& icon) {
    constexpr double side = 24;
    if (icon.isNull() || icon.pixels().height() == 0) return icon;
    return ImageColor::templateImage(Image(icon.pixels(), icon.pixels().height() / side));
}

QWidget* buttonRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AssignmentAnswerReviewViewController::buttonSpacing);
    return row;
}

}  // namespace

AssignmentAnswerReviewViewController::AssignmentAnswerReviewViewController(QWidget* parent) : ContentDetailsViewController(true, parent) {
    buildFooter();
}

AssignmentAnswerReviewViewController::~AssignmentAnswerReviewViewController() = default;

// The program and the approve button share the top row, approving on the trailing half; cancelling
// has the leading half of the bottom row, so the destructive action never lies under the one a
// teacher presses most. A row without a button takes no room.
void AssignmentAnswerReviewViewController::buildFooter() {
    auto* column = new QVBoxLayout(footerWhiteOutView());
    const int vertical = int((AssignmentReviewFooter::oneRowHeight - buttonHeight) / 2);
    column->setContentsMargins(footerSideInset, vertical, footerSideInset, vertical);
    column->setSpacing(buttonSpacing);
    topRow_ = buttonRow(footerWhiteOutView());
    bottomRow_ = buttonRow(footerWhiteOutView());
    column->addWidget(topRow_);
    column->addWidget(bottomRow_);
    column->addStretch(1);
    canvasButton_ = footerButton(topRow_, QStringLiteral("canvasButton"), QStringLiteral("View Program"), QColor(TrovColor::quevBlue()));
    approveButton_ = footerButton(topRow_, QStringLiteral("approveButton"), QStringLiteral("Approve"), QColor(TrovColor::quevGreen()));
    cancelAssignmentButton_ =
        footerButton(bottomRow_, QStringLiteral("cancelAssignmentButton"), QStringLiteral("Cancel Assignment"), QColor(TrovColor::quevRed()));
    outlineAsDestructive(cancelAssignmentButton_);
    static_cast<QBoxLayout*>(bottomRow_->layout())->addStretch(1);
    connect(canvasButton_, &QAbstractButton::clicked, this, [this] { viewButtonTapped(canvasButton_); });
    connect(approveButton_, &QAbstractButton::clicked, this, [this] { approveButtonTapped(approveButton_); });
    connect(cancelAssignmentButton_, &QAbstractButton::clicked, this, [this] { cancelButtonTapped(cancelAssignmentButton_); });
}

void AssignmentAnswerReviewViewController::setupWithStudentReviewModel(const std::shared_ptr<StudentAssignmentReviewModel>& review,
                                                                       AssignmentDetailsViewDelegate* delegate) {
    if (review) {
        steps_ = review->steps();
        student_ = review->student();
        program_ = review->program();
        assignmentId_ = review->assignmentId();
    }
    assignmentDelegate_ = delegate;
    assignmentDelegateObject_ = dynamic_cast<QObject*>(delegate);
    delegateIsObject_ = assignmentDelegateObject_ != nullptr;
}

AssignmentDetailsViewDelegate* AssignmentAnswerReviewViewController::assignmentDelegate() const {
    return delegateIsObject_ && !assignmentDelegateObject_ ? nullptr : assignmentDelegate_;
}

AssignmentReviewFooter AssignmentAnswerReviewViewController::footer() const {
    static const ClassStudentModel nobody;
    return AssignmentReviewFooter::forStudent(student_ ? *student_ : nobody, program_ != nullptr);
}

double AssignmentAnswerReviewViewController::footerHeight() const { return footer().footerHeight; }

void AssignmentAnswerReviewViewController::viewDidLoad() {
    ContentDetailsViewController::viewDidLoad();
    applyFooter();
    setTitle(student_ ? student_->username().value_or(QString()) : QString());
}

void AssignmentAnswerReviewViewController::applyFooter() {
    const AssignmentReviewFooter shown = footer();
    canvasButton_->setVisible(shown.showsCanvas);
    approveButton_->setVisible(shown.showsApprove);
    cancelAssignmentButton_->setVisible(shown.showsCancel);
    topRow_->setVisible(shown.showsCanvas || shown.showsApprove);
    bottomRow_->setVisible(shown.showsCancel);
    if (program_) canvasButton_->setImage(buttonIcon(ProgramIcons::canvasIcon(*program_)));
    footerContainer()->setFixedHeight(int(shown.footerHeight));
}

void AssignmentAnswerReviewViewController::setupDataSource() {
    const AssignmentReviewFooter shown = footer();
    answersDataSource_ = std::make_unique<AssignmentAnswersReviewDataSource>(
        collectionView(), steps_, this, shown.footerHeight, localized(shown.emptyTitle),
        localized(QStringLiteral("There were no quiz, questions, or uploaded files for this activity.")));
    collectionView()->setDataSource(answersDataSource_.get());
    collectionView()->setDelegate(this);
}

std::optional<QSizeF> AssignmentAnswerReviewViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    return answersDataSource_ ? answersDataSource_->sizeForItemAtIndexPath(collectionView, indexPath) : std::nullopt;
}

std::optional<double> AssignmentAnswerReviewViewController::minimumLineSpacingForSectionAtIndex(CollectionView&, int) { return 0; }

void AssignmentAnswerReviewViewController::registerScenes(SceneRegistry& registry) {
    const QString& activities = Storyboard::activitiesName;
    registry.registerScene(activities, sceneIdentifier, [] { return new AssignmentAnswerReviewViewController; });
    registry.addSegue(activities, sceneIdentifier,
                      SegueTemplate::modal(canvasSegue, CanvasContainerViewController::sceneIdentifier, std::nullopt,
                                           CanvasContainerViewController::storyboardName));
    AssignmentReviewLayouts::registerAll();
}

}  // namespace kuldar
