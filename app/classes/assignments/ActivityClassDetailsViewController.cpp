/*
 * Lists the learners of one class for one assignment, opens a learner's work for review and
 * withdraws the assignment from the class. prepareFromSegue fills in the class, the assignment's
 * identifier and the delegate, and showClass then sorts the learners and writes them back into the
 * class object, which serves as the list's only store. The grid callbacks read it again through
 * students(), so a row number means the same learner in each of them. The review screen reports an
 * approval or a withdrawal back here, which updates that store, reloads the grid and pops the
 * review.
 */
#include "app/classes/assignments/ActivityClassDetailsViewController.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/classes/assignments/ActivityClassDelegate.h"
#include "app/classes/assignments/AssignmentReviewScreen.h"
#include "app/classes/assignments/AssignmentStudentCell.h"
#include "app/classes/assignments/ClassButtonColumn.h"
#include "app/classes/assignments/TeacherClassesLook.h"
#include "app/content/classes/assignment/ActivityAssignmentModel.h"
#include "app/content/classes/assignment/StudentAssignmentReviewModel.h"
#include "app/content/ActivityManager.h"
#include "app/content/records/ContentModel.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

#include <QBoxLayout>
#include <QPointer>

#include <algorithm>

namespace kuldar {

namespace {

constexpr int footerHeight = 64;
constexpr int cancelButtonWidth = 220;
constexpr int cancelButtonHeight = 40;

using ReviewPtr = std::shared_ptr<StudentAssignmentReviewModel>;

// Whether a comes before b: waiting for review, then unfinished, then approved.
bool listedBefore(const std::shared_ptr<ClassStudentModel>& a, const std::shared_ptr<ClassStudentModel>& b) {
    // Approval outweighs progress: an approved learner at 100 comes after an unapproved one at 10.
    // Among the unapproved, 100 comes before 40, and 40 and 60 count as equal here and fall
    // through to the names.
    if (a->approved() != b->approved()) return !a->approved();
    const bool aDone = a->progress() == 100;
    const bool bDone = b->progress() == 100;
    if (aDone != bDone) return aDone;
    // A missing username compares as an empty one and so comes first in its group. Names that
    // differ only in case compare equal, and the stable sort leaves them in the order they came.
    return a->username().value_or(QString()).compare(b->username().value_or(QString()), Qt::CaseInsensitive) < 0;
}

// The action may be left out, as for a button that only closes the sheet; the check keeps an empty
// function from being called.
UIAlertActionPtr sheetAction(const QString& title, UIAlertAction::Style style, std::function<void()> action = {}) {
    return UIAlertAction::actionWithTitle(localized(title), style, [action](const UIAlertAction&) {
        if (action) action();
    });
}

}  // namespace

// Nulls have to go before the sort because listedBefore dereferences both sides. The list is taken
// by value, so the caller's own order stays as it was.
ClassStudentList ActivityClassDetailsViewController::sortedStudents(ClassStudentList students) {
    students.removeAll(nullptr);
    std::stable_sort(students.begin(), students.end(), listedBefore);
    return students;
}

// Picks the image that makes the rows look like one joined card: three rows give top, middle and
// bottom, two give top and bottom, and a single row gets none.
std::optional<QString> ActivityClassDetailsViewController::backgroundForRow(int row, int count) {
    if (count <= 1) return std::nullopt;
    if (row == 0) return QStringLiteral("topCardBG");
    if (row == count - 1) return QStringLiteral("bottomCardBG");
    return QStringLiteral("middleCardBG");
}

// The keys "class" and "assignment" are read back by prepareFromSegue, so a change to either must
// be made in both places.
QVariant ActivityClassDetailsViewController::segueSender(const std::shared_ptr<AssignmentClassModel>& assignmentClass,
                                                         const std::shared_ptr<ActivityAssignmentModel>& assignment) {
    QVariantMap chosen;
    chosen.insert(QStringLiteral("class"), QVariant::fromValue(assignmentClass));
    chosen.insert(QStringLiteral("assignment"), QVariant::fromValue(assignment));
    return chosen;
}

// Returns null and sets nothing unless the destination is a drawer with this screen on top. A
// sender that is not a map from segueSender reads as an empty map, which leaves the screen with no
// class and no assignment identifier.
ActivityClassDetailsViewController* ActivityClassDetailsViewController::prepareFromSegue(Segue& segue, const QVariant& sender,
                                                                                       ActivityClassDelegate* delegate) {
    auto* drawer = qobject_cast<DrawerNavigationController*>(segue.destination());
    auto* details = drawer ? qobject_cast<ActivityClassDetailsViewController*>(drawer->topViewController()) : nullptr;
    if (!details) return nullptr;
    const QVariantMap chosen = sender.toMap();
    const ActivityAssignmentPtr assignment = chosen.value(QStringLiteral("assignment")).value<ActivityAssignmentPtr>();
    details->setAssignmentClass(chosen.value(QStringLiteral("class")).value<std::shared_ptr<AssignmentClassModel>>());
    details->setAssignmentId(assignment ? assignment->identifier() : std::nullopt);
    details->setDelegate(delegate);
    return details;
}

ActivityClassDetailsViewController::ActivityClassDetailsViewController(QWidget* parent) : AppViewController(parent) {
    setObjectName(sceneIdentifier);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    collectionView_ = new CollectionView(this);
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    column->addWidget(collectionView_, 1);
    footerWhiteOutView_ = new QWidget(this);
    footerWhiteOutView_->setObjectName(QStringLiteral("footerWhiteOutView"));
    footerWhiteOutView_->setFixedHeight(footerHeight);
    auto* footer = new QHBoxLayout(footerWhiteOutView_);
    cancelAssignmentButton_ = new Button(footerWhiteOutView_);
    cancelAssignmentButton_->setObjectName(QStringLiteral("cancelAssignmentButton"));
    cancelAssignmentButton_->setTitle(localized(QStringLiteral("Cancel Assignment")));
    cancelAssignmentButton_->setTitleColor(QColor(TrovColor::quevRed()));
    cancelAssignmentButton_->setTitleFont(TrovFont::boldTrovFontOfSize(16));
    cancelAssignmentButton_->setFixedSize(cancelButtonWidth, cancelButtonHeight);
    ViewQuadrilateral::makeBordered(cancelAssignmentButton_, 1, QColor(TrovColor::quevRed()));
    ViewQuadrilateral::makeRounded(cancelAssignmentButton_);
    footer->addWidget(cancelAssignmentButton_, 0, Qt::AlignCenter);
    column->addWidget(footerWhiteOutView_);
    connect(cancelAssignmentButton_, &Button::clicked, this, [this] { cancelAssignmentTapped(cancelAssignmentButton_); });
}

// The list's ground and the footer's card, for the light or the dark style.
void ActivityClassDetailsViewController::applyColours() {
    ViewQuadrilateral::setBackgroundColor(this, TeacherClassesLook::ground());
    ClassButtonColumn::paint(*collectionView_, TeacherClassesLook::ground());
    ViewQuadrilateral::setBackgroundColor(footerWhiteOutView_, TeacherClassesLook::card());
}

// The colours are painted on as fixed values, so a switch between the light and the dark style has
// to paint them again.
void ActivityClassDetailsViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    applyColours();
}

void ActivityClassDetailsViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    setupNavigationItems();
    applyColours();
    // The cell class is registered before the grid gets its data source, because
    // cellForItemAtIndexPath dequeues by this identifier. showClass comes last, once the grid is
    // ready to reload.
    collectionView_->registerClass<AssignmentStudentCell>(AssignmentStudentCell::reuseIdentifier);
    collectionView_->setContentInset(EdgeInsets{verticalInset, 0, verticalInset, 0});
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    showClass();
}

void ActivityClassDetailsViewController::setAssignmentClass(std::shared_ptr<AssignmentClassModel> assignmentClass) {
    assignmentClass_ = std::move(assignmentClass);
    // Before the view has loaded the class is only stored, and viewDidLoad shows it later; after
    // that a new class appears at once.
    if (isViewLoaded()) showClass();
}

void ActivityClassDetailsViewController::showClass() {
    const std::optional<QString> name = assignmentClass_ ? std::optional<QString>(assignmentClass_->className()) : std::nullopt;
    setTitle(name.value_or(QString()));
    setNavigationBarTitle(*this, name);
    // This is where the order is decided. Later updates go straight to showStudents, which does
    // not sort.
    showStudents(sortedStudents(students()));
}

// The list is the root of its drawer: a close button in place of the back button.
void ActivityClassDetailsViewController::setupNavigationItems() {
    setupNavigationBar(*this);
    // The bar item keeps this closure, so it holds the screen weakly and does nothing once the
    // screen is gone.
    QPointer<ActivityClassDetailsViewController> self(this);
    BarButtonItem* close = BarButtonItem::image(ImageColor::bundledImageNamed(QStringLiteral("close")).pixmap(), [self] {
        if (self) self->closeButtonTapped();
    });
    close->setAccessibilityLabel(localized(QStringLiteral("Close")));
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftItems({close});
}

std::optional<QString> ActivityClassDetailsViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::studentList); }

ClassStudentList ActivityClassDetailsViewController::students() const {
    return assignmentClass_ ? assignmentClass_->students() : ClassStudentList();
}

void ActivityClassDetailsViewController::showStudents(const ClassStudentList& students) {
    // The learners are written into the class object itself, so whoever else holds that object
    // sees the new order, approvals and removals too. Without a class nothing is stored and the
    // grid reloads empty.
    if (assignmentClass_) assignmentClass_->setStudents(students);
    collectionView_->reloadData();
}

int ActivityClassDetailsViewController::numberOfItemsInSection(CollectionView&, int) { return int(students().size()); }

CollectionViewCell* ActivityClassDetailsViewController::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<AssignmentStudentCell*>(collectionView.dequeueReusableCell(AssignmentStudentCell::reuseIdentifier, indexPath));
    const ClassStudentList listed = students();
    if (cell && indexPath.row >= 0 && indexPath.row < listed.size())
        cell->configureForStudent(listed.at(indexPath.row), backgroundForRow(indexPath.row, int(listed.size())));
    return cell;
}

std::optional<QSizeF> ActivityClassDetailsViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath&) {
    // The whole side inset comes off the width here and insetForSectionAtIndex gives half of it
    // back on each side, so the two must change together.
    return QSizeF(collectionView.width() - itemSideInset, itemHeight);
}

// The rows of a stack join; the side insets centre the column (the grid lays a row's one item
// from its leading edge).
std::optional<EdgeInsets> ActivityClassDetailsViewController::insetForSectionAtIndex(CollectionView&, int) {
    return EdgeInsets{0, itemSideInset / 2, 0, itemSideInset / 2};
}

std::optional<double> ActivityClassDetailsViewController::minimumLineSpacingForSectionAtIndex(CollectionView&, int) { return 0; }

void ActivityClassDetailsViewController::didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) { openStudentAtRow(indexPath.row); }

// A learner who has not started has nothing to review. The program is asked for only when they
// attached one; any failure on the way opens nothing.
void ActivityClassDetailsViewController::openStudentAtRow(int row) {
    const ClassStudentList listed = students();
    if (row < 0 || row >= listed.size()) return;
    const std::shared_ptr<ClassStudentModel> student = listed.at(row);
    auto review = std::make_shared<StudentAssignmentReviewModel>();
    review->setStudent(student);
    review->setAssignmentId(assignmentId_);
    const std::optional<QString> challengeId = student->challengeId();
    if (!challengeId || challengeId->isEmpty()) return;
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    // Copied out as a plain string because the closure below runs only after the steps have
    // arrived.
    const QString programId = student->programId().value_or(QString());
    Futures::handleToEnd(
        ChallengeModel::loadStepsWithAnswersForChallengeId(*challengeId)
            .then(this,
                  [review, programId](const StepList& steps) {
                      review->setSteps(steps);
                      // Both branches must return the same future type, so a learner without a
                      // program gets one that is already finished with null. The unwrap below then
                      // flattens the nested future, which lets one error handler serve both loads.
                      if (programId.isEmpty()) return Futures::ready<ContentModelPtr>(nullptr);
                      return ContentModel::loadContentDetailsForId(programId);
                  })
            .unwrap(),
        this,
        [this, review](const ContentModelPtr& program) {
            // Content that is not a program casts to null, so the review is then opened with a
            // null program.
            if (program) review->setProgram(std::dynamic_pointer_cast<ProgramModel>(program));
            stopActivity(*this);
            performSegue(reviewSegue, QVariant::fromValue(review));
        },
        [this](const Error& error) { showError(*this, error); });
}

void ActivityClassDetailsViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    // The destination is recognised by its type, not by the segue's identifier. Passing this
    // screen along is what lets the review call approvedAssignmentForStudent and
    // cancelledAssignmentForStudent.
    if (auto* review = dynamic_cast<AssignmentReviewScreen*>(segue.destination()))
        review->setupWithStudentReviewModel(sender.value<ReviewPtr>(), this);
}

void ActivityClassDetailsViewController::closeButtonTapped() { dismiss(true); }

void ActivityClassDetailsViewController::cancelAssignmentTapped(QObject* sender) {
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(
        QString(), localized(QStringLiteral("Are you sure you want to cancel this assignment?")), UIAlertController::Style::ActionSheet);
    QPointer<ActivityClassDetailsViewController> self(this);
    // Nothing is sent until this action is chosen. The sheet's closure holds the screen weakly, in
    // case it has gone by then.
    sheet->addAction(sheetAction(QStringLiteral("Cancel Assignment"), UIAlertAction::Style::Destructive, [self] {
        if (self) self->cancelAssignmentForClass();
    }));
    sheet->addAction(sheetAction(QStringLiteral("Cancel"), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, sender, true);
}

// Without both identifiers the withdrawal would go to the wrong address: nothing is sent.
void ActivityClassDetailsViewController::cancelAssignmentForClass() {
    const std::optional<QString> classId = assignmentClass_ ? assignmentClass_->identifier() : std::nullopt;
    if (!assignmentId_ || !classId) {
        showError(*this, std::nullopt);
        return;
    }
    startActivityWithText(*this, localized(QStringLiteral("Cancelling...")));
    Futures::handleToEnd(
        ActivityManager::sharedInstance().cancelAssignmentForClass(*assignmentId_, *classId), this,
        [this](const ActivityAssignmentList&) {
            // All of this waits for the service's answer: the delegate is told to reload only once
            // the assignment is withdrawn, and before this screen closes. After a failure the
            // screen stays open with the learners unchanged.
            AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::classAssignmentCanceled), {});
            showSuccess(*this, localized(QStringLiteral("Assignment Cancelled!")));
            if (delegate_) delegate_->assignmentCanceledForClass();
            closeButtonTapped();
        },
        [this](const Error& error) { showError(*this, error); });
}

// The row changes in place; the order is kept so the teacher does not lose their place.
void ActivityClassDetailsViewController::approvedAssignmentForStudent(const std::shared_ptr<ClassStudentModel>& student) {
    if (!student) return;
    student->setApproved(true);
    ClassStudentList listed = students();
    // The search compares pointers, so it finds the very object the list holds and not another one
    // for the same learner. A learner who is not found is still marked approved, and the list
    // keeps its entries.
    const qsizetype at = listed.indexOf(student);
    if (at >= 0) listed.replace(at, student);
    showStudents(listed);
    // Goes back from the review to this list. A learner approved in row 0 is still in row 0 there,
    // and moves behind the unapproved ones only when showClass sorts again.
    if (UINavigationController* stack = navigationController()) stack->popViewController(true);
}

void ActivityClassDetailsViewController::cancelledAssignmentForStudent(const std::shared_ptr<ClassStudentModel>& student) {
    ClassStudentList listed = students();
    listed.removeAll(student);
    showStudents(listed);
    if (UINavigationController* stack = navigationController()) stack->popViewController(true);
    // With two learners, the first withdrawal ends here with one row left. The second empties the
    // list, which counts as withdrawing the assignment from the class, so the delegate is told and
    // the drawer closes.
    if (!listed.isEmpty()) return;
    if (delegate_) delegate_->assignmentCanceledForClass();
    closeButtonTapped();
}

}  // namespace kuldar
