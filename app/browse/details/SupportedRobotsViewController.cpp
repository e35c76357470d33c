/*
 * Shows the robots as a grid in which each row of three is a section of its own, since insets are
 * set per section and a short last row needs wider ones to be centred. setupWithSupportedRobots
 * sorts and stores the list, which then feeds the section and item counts, the insets and the
 * modal's height. The static row functions hold the arithmetic, so the data source, the layout and
 * the size agree. Set the robots before calling showFrom, because the size is worked out from the
 * list at that moment.
 */
#include "app/browse/details/SupportedRobotsViewController.h"

#include "app/browse/details/DetailCellLook.h"
#include "app/platform/StringTable.h"
#include "app/robot/screens/SupportedRobotCollectionViewCell.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

constexpr int okButtonWidth = 150;
constexpr int okButtonHeight = 44;
// With the margins and spacings these make up the chrome's 150 points.
constexpr int titleHeight = 40;

}  // namespace

SupportedRobotsViewController::SupportedRobotsViewController(QWidget* parent) : ModalViewController(parent) {
    auto* column = new QVBoxLayout(this);
    // The fixed parts must add up to chromeHeight: 20 above, 40 for the title, 10, the grid, 10,
    // 44 for the button and 26 below make 150. Change one and the grid no longer gets exactly
    // collectionViewHeight.
    column->setContentsMargins(0, 20, 0, 26);
    column->setSpacing(10);
    titleLabel_ = new QLabel(localized(QStringLiteral("Compatible Robots")), this);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(20));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setFixedHeight(titleHeight);
    column->addWidget(titleLabel_);
    collectionView_ = new CollectionView(this);
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    // The stretch of 1 gives the grid all the height that the fixed title and button leave.
    column->addWidget(collectionView_, 1);
    okButton_ = new SolidButton(this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setTitle(localized(QStringLiteral("OK")));
    okButton_->setTitleColor(QColor(Qt::white));
    okButton_->setTitleFont(TrovFont::boldTrovFontOfSize(17));
    okButton_->setFillColor(QColor(TrovColor::quevBlue()));
    okButton_->setFixedSize(okButtonWidth, okButtonHeight);
    column->addWidget(okButton_, 0, Qt::AlignHCenter);
    connect(okButton_, &SolidButton::clicked, this, [this] { dismiss(true); });
}

void SupportedRobotsViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    ViewLayer::of(this).setCornerRadius(cornerRadius);
    ViewLayer::of(this).setMasksToBounds(true);
    // The cell class is registered and the data source set before reloadData, which asks for cells
    // under this identifier.
    collectionView_->registerClass<SupportedRobotCollectionViewCell>(reuseIdentifier);
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    applyColours();
    collectionView_->reloadData();
}

void SupportedRobotsViewController::setupWithSupportedRobots(const QList<RobotModel>& robots) {
    supportedRobots_ = robots;
    // A robot without a display order counts as 0, and the stable sort keeps robots of equal order
    // as they were passed in.
    std::stable_sort(supportedRobots_.begin(), supportedRobots_.end(),
                     [](const RobotModel& left, const RobotModel& right) { return left.displayOrder.value_or(0) < right.displayOrder.value_or(0); });
    if (collectionView_) collectionView_->reloadData();
}

// Division rounded up: 7 robots give (7 + 2) / 3 = 3 rows, and 0 give 2 / 3 = 0. A negative count
// is taken as 0.
int SupportedRobotsViewController::rowsFor(int robotCount) { return (std::max(0, robotCount) + itemsPerRow - 1) / itemsPerRow; }

int SupportedRobotsViewController::itemsInRow(int robotCount, int row) {
    // With 7 robots, row 0 has min(7, 3) = 3 items and row 2 has 7 - 6 = 1. A row past the end
    // would come out negative and is clamped to 0.
    return std::clamp(robotCount - itemsPerRow * row, 0, itemsPerRow);
}

EdgeInsets SupportedRobotsViewController::insetsForRow(int robotCount, int row, double gridWidth) {
    const int items = itemsInRow(robotCount, row);
    // Half of what the items and the gaps between them leave free. In a grid 350 wide, three items
    // give (350 - 30 - 240) / 2 = 40 a side and one gives (350 - 80) / 2 = 135.
    const double side = (gridWidth - (items - 1) * itemSpacing - items * itemSize.width()) / 2.0;
    const bool last = row == rowsFor(robotCount) - 1;
    // The space between rows is the bottom inset of every row but the last, which matches the
    // (rows - 1) gaps counted in collectionViewHeight.
    return {0, side, last ? 0.0 : double(rowSpacing), side};
}

int SupportedRobotsViewController::collectionViewHeight() const {
    const int rows = rowsFor(int(supportedRobots_.size()));
    // Seven robots need 3 * 85 + 2 * 10 = 275. Without the test for no rows, the gap term would
    // make the height -10.
    return rows == 0 ? 0 : rows * itemSize.height() + (rows - 1) * rowSpacing;
}

QSize SupportedRobotsViewController::presentedSizeForWidth(double presentingWidth) const {
    // A presenter 375 wide gives 337.5, floored to 337; one 400 wide gives 360, cut to 350.
    const int width = int(std::floor(std::min(0.9 * presentingWidth, double(maximumWidth))));
    return {width, collectionViewHeight() + chromeHeight};
}

void SupportedRobotsViewController::showFrom(ViewController& presenter, ModalTransitioningDelegate& delegate) {
    // The delegate gets the frame and the final size before present starts the transition.
    delegate.prepareSheet(*this, presenter.rect(), presentedSizeForWidth(presenter.width()));
    presenter.present(this, true);
}

int SupportedRobotsViewController::numberOfSectionsInCollectionView(CollectionView&) { return rowsFor(int(supportedRobots_.size())); }

int SupportedRobotsViewController::numberOfItemsInSection(CollectionView&, int section) {
    return itemsInRow(int(supportedRobots_.size()), section);
}

CollectionViewCell* SupportedRobotsViewController::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<SupportedRobotCollectionViewCell*>(collectionView.dequeueReusableCell(reuseIdentifier, indexPath));
    // Turns section and item back into a place in the sorted list: section 2, item 0 is index 6.
    // It must use the same itemsPerRow as rowsFor.
    const qsizetype index = qsizetype(indexPath.section) * itemsPerRow + indexPath.row;
    if (cell && index < supportedRobots_.size()) cell->configureForRobot(supportedRobots_[index]);
    return cell;
}

std::optional<QSizeF> SupportedRobotsViewController::sizeForItemAtIndexPath(CollectionView&, const IndexPath&) { return QSizeF(itemSize); }

std::optional<EdgeInsets> SupportedRobotsViewController::insetForSectionAtIndex(CollectionView& collectionView, int section) {
    return insetsForRow(int(supportedRobots_.size()), section, collectionView.width());
}

std::optional<double> SupportedRobotsViewController::minimumInteritemSpacingForSectionAtIndex(CollectionView&, int) { return itemSpacing; }

// The gap between the rows of robots comes from the bottom inset in insetsForRow, as each of them
// is a section.
std::optional<double> SupportedRobotsViewController::minimumLineSpacingForSectionAtIndex(CollectionView&, int) { return rowSpacing; }

void SupportedRobotsViewController::traitCollectionDidChange(const TraitCollection& previous) {
    ModalViewController::traitCollectionDidChange(previous);
    applyColours();
    // Reloading has the cells configured again under the new traits, since applyColours reaches
    // only the card and the title.
    if (collectionView_) collectionView_->reloadData();
}

void SupportedRobotsViewController::resizeEvent(QResizeEvent* event) {
    ModalViewController::resizeEvent(event);
    if (okButton_) ViewQuadrilateral::makeRounded(okButton_);
}

void SupportedRobotsViewController::applyColours() {
    ViewQuadrilateral::setBackgroundColor(this, DetailCellLook::cardColour(traitCollection().userInterfaceStyle));
    DetailCellLook::setTextColour(titleLabel_);
}

}  // namespace kuldar
