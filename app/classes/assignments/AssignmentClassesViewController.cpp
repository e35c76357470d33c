/*
 * Shows the classes of one assignment as a column of buttons between a title and two fixed
 * buttons. The constructor builds the widgets, loading connects the list to this screen, and from
 * then on the list draws its rows from the current assignment. A tap on a class comes back through
 * the row to this screen, which dismisses itself and then passes the choice on. Row height and
 * spacing are tied to the numbers used for the card's size, so they have to change together.
 */
#include "app/classes/assignments/AssignmentClassesViewController.h"

#include "app/analytics/Analytics.h"
#include "app/classes/assignments/AssignToClassCell.h"
#include "app/classes/assignments/AssignmentClassesDelegate.h"
#include "app/classes/assignments/ClassButtonColumn.h"
#include "app/content/classes/assignment/ActivityAssignmentModel.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QLabel>


namespace kuldar {

namespace {

// With the margins and spacings these make up the card's 165 points besides the classes
// (each class 40 and its 10 of spacing, less the last spacing and with the 5 below).
constexpr int topMargin = 20;
// How the 165 adds up: margins 20 + 10, three spacings of 10, and 30 + 44 + 36 for the title and
// buttons make 170; less the last row's spacing of 10 and plus the 5 below the rows, 165. A change
// to any of these has to be carried into popupSize.
constexpr int bottomMargin = 10;
constexpr int spacing = 10;
constexpr int titleHeight = 30;
constexpr int viewActivityHeight = 44;
constexpr int cancelHeight = 36;
constexpr int buttonWidth = 200;

}  // namespace

// Over a list of 600 by 700, three classes need 3 * 50 + 165 = 315, which is under the limit of
// 420, so the card is 400 by 315. Six classes would need 465 and are held to 420.
QSize AssignmentClassesViewController::popupSize(const QSizeF& listSize, int classCount) {
    return ClassButtonColumn::cardSize(listSize, classCount, 50, 165);
}

AssignmentClassesViewController::AssignmentClassesViewController(QWidget* parent) : AppViewController(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, topMargin, 0, bottomMargin);
    column->setSpacing(spacing);
    titleLabel_ = new QLabel(Macros::trovString(QStringLiteral("Assigned Classes")), this);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(18));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFixedHeight(titleHeight);
    column->addWidget(titleLabel_);
    collectionView_ = new CollectionView(this);
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    // The only stretching item: the title and buttons have fixed heights, so the list takes
    // whatever the card has left.
    column->addWidget(collectionView_, 1);
    viewActivityButton_ = new SolidButton(this);
    viewActivityButton_->setObjectName(QStringLiteral("viewActivityButton"));
    viewActivityButton_->setTitle(Macros::trovString(QStringLiteral("View Activity")));
    viewActivityButton_->setTitleColor(QColor(Qt::white));
    viewActivityButton_->setTitleFont(TrovFont::boldTrovFontOfSize(17));
    viewActivityButton_->setFillColor(QColor(TrovColor::quevBlue()));
    viewActivityButton_->setFixedSize(buttonWidth, viewActivityHeight);
    column->addWidget(viewActivityButton_, 0, Qt::AlignHCenter);
    cancelButton_ = new Button(this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setTitle(Macros::trovString(QStringLiteral("Cancel")));
    cancelButton_->setTitleColor(QColor(TrovColor::quevBlue()));
    cancelButton_->setTitleFont(TrovFont::regularTrovFontOfSize(16));
    cancelButton_->setFixedSize(buttonWidth, cancelHeight);
    column->addWidget(cancelButton_, 0, Qt::AlignHCenter);
    connect(viewActivityButton_, &SolidButton::clicked, this, &AssignmentClassesViewController::viewAssignment);
    connect(cancelButton_, &Button::clicked, this, &AssignmentClassesViewController::cancelTapped);
}

void AssignmentClassesViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    // Painted at load as well, but loading does not run again when the traits change, so the card
    // has to be repainted here to follow them.
    ClassButtonColumn::paintCard(this, *collectionView_, titleLabel_);
}

void AssignmentClassesViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    ViewLayer::of(this).setCornerRadius(cornerRadius);
    // Clips the child widgets to the rounded corners, which they would otherwise cover.
    ViewLayer::of(this).setMasksToBounds(true);
    ClassButtonColumn::setUp(*collectionView_, this, this);
    ClassButtonColumn::paintCard(this, *collectionView_, titleLabel_);
    // Picks up an assignment that was set before the list was connected by the setup above.
    collectionView_->reloadData();
}

void AssignmentClassesViewController::setAssignment(std::shared_ptr<ActivityAssignmentModel> assignment) {
    // May be called before or after loading. A null assignment empties the list, since the row
    // count then becomes zero.
    assignment_ = std::move(assignment);
    if (collectionView_) collectionView_->reloadData();
}

std::optional<QString> AssignmentClassesViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::classList); }

// The card goes first, so the class details open over the list, not over the card.
void AssignmentClassesViewController::assignmentClassSelected(const std::shared_ptr<AssignmentClassModel>& assignmentClass) {
    // Both members are copied first so that nothing of this screen is read once it has been
    // dismissed. The shared pointer also keeps the assignment alive until the delegate has been
    // told.
    const std::shared_ptr<ActivityAssignmentModel> assignment = assignment_;
    AssignmentClassesDelegate* delegate = delegate_;
    cancelTapped();
    if (delegate) delegate->classSelected(assignmentClass, assignment);
}

// Closes the card without telling the delegate; choosing a class goes through here too and does
// its own telling afterwards.
void AssignmentClassesViewController::cancelTapped() { dismiss(true); }

void AssignmentClassesViewController::viewAssignment() {
    // No dismissal here: the card passes itself along so that the delegate can close it. The
    // assignment is passed as it is, null if none was set.
    if (delegate_) delegate_->viewActivityForAssignment(assignment_, this);
}

int AssignmentClassesViewController::numberOfItemsInSection(CollectionView&, int) { return assignment_ ? int(assignment_->classes().size()) : 0; }

CollectionViewCell* AssignmentClassesViewController::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<AssignToClassCell*>(collectionView.dequeueReusableCell(AssignToClassCell::reuseIdentifier, indexPath));
    // Read once into a local, so the range check and the lookup use the same list. A row outside
    // it is returned unconfigured.
    const AssignmentClassList classes = assignment_ ? assignment_->classes() : AssignmentClassList();
    if (cell && indexPath.row >= 0 && indexPath.row < classes.size()) cell->configureForAssignmentClass(classes.at(indexPath.row), this);
    return cell;
}

std::optional<QSizeF> AssignmentClassesViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath&) {
    // This height and the row spacing below are the 40 + 10 behind the 50 counted for each class
    // in popupSize.
    return ClassButtonColumn::itemSize(collectionView, itemHeight);
}

std::optional<EdgeInsets> AssignmentClassesViewController::insetForSectionAtIndex(CollectionView&, int) { return ClassButtonColumn::sectionInset(); }

std::optional<double> AssignmentClassesViewController::minimumLineSpacingForSectionAtIndex(CollectionView&, int) { return ClassButtonColumn::rowSpacing; }

}  // namespace kuldar
