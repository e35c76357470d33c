/*
 * Shows a title over a grid of robots and passes the chosen robot on to a delegate. Each of the
 * two configure methods sets the title, makes a new data source for the grid with its own
 * selection options and then reloads the grid. One of them has to run before the grid has a data
 * source from this cell. A choice arrives in robotSelected as a robot type and leaves as an
 * identifier.
 */
#include "app/browse/filters/FilterRobotCell.h"

#include "app/content/filters/FilterModel.h"
#include "app/browse/picker/CompatibleRobotsDataSource.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

FilterRobotCell::FilterRobotCell(QWidget* parent) : CollectionViewCell(parent) {
    auto* layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(10, 6, 10, 0);
    layout->setSpacing(6);
    filterTitleLabel_ = new QLabel(contentView());
    filterTitleLabel_->setObjectName(QStringLiteral("filterTitleLabel"));
    filterTitleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(16));
    robotsCollectionView_ = new CollectionView(contentView());
    robotsCollectionView_->setObjectName(QStringLiteral("robotsCollectionView"));
    layout->addWidget(filterTitleLabel_);
    // The stretch of 1 gives the grid all the height that the title leaves.
    layout->addWidget(robotsCollectionView_, 1);
    applyColors();
}

// The picker goes before the grid it serves, which the cell's widgets delete later.
FilterRobotCell::~FilterRobotCell() { robotDataSource_.reset(); }

int FilterRobotCell::cellHeight() { return CompatibleRobotsDataSource::cellHeight(); }

void FilterRobotCell::configureForNewProgramDefaultRobot(std::optional<int> identifier, const QString& title, bool enabled) {
    filterTitleLabel_->setText(title);
    CompatibleRobotsDataSource::Options options;
    options.multipleSelection = true;
    options.optionalSelection = false;
    robotDataSource_ = CompatibleRobotsDataSource::initWithSelectedRobotIdentifier(identifier, robotsCollectionView_, options, this, enabled);
    // A disabled picker shows no choice, not even the identifier passed in; this comes before the
    // reload so that the grid is drawn without it.
    if (!enabled) robotDataSource_->deselectAll();
    robotsCollectionView_->reloadData();
}

void FilterRobotCell::configureForCellSelected(const FilterModel& filter, const QString& title) {
    filterTitleLabel_->setText(title);
    CompatibleRobotsDataSource::Options options;
    options.multipleSelection = false;
    options.optionalSelection = true;
    // The stored value is read only when the filter has one; otherwise nullopt starts the grid
    // with no robot chosen.
    const std::optional<int> robot = filter.robotSelected ? std::optional<int>(int(*filter.robotSelected)) : std::nullopt;
    robotDataSource_ = CompatibleRobotsDataSource::initWithSelectedRobotIdentifier(robot, robotsCollectionView_, options, this, true);
    robotsCollectionView_->reloadData();
}

// A type without a row in the dictionary reaches the delegate as nullopt, the same as a row
// without an identifier.
void FilterRobotCell::robotSelected(int robotType) {
    const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(robotType);
    if (RobotDelegate* delegate = robotDelegateId_.get()) delegate->robotSelected(row ? row->identifier() : std::nullopt);
}

bool FilterRobotCell::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) applyColors();
    return CollectionViewCell::event(event);
}

void FilterRobotCell::applyColors() {
    // Without a colour for the title the label keeps the style it has.
    if (const std::optional<TrovColor> title = TrovColor::filterCellTitleColor())
        filterTitleLabel_->setStyleSheet(QStringLiteral("color: %1").arg(title->hexString()));
}

}  // namespace kuldar
