/*
 * Shows the robot picker for a program and writes each tap back into the program's robot list.
 * Configuring copies the listed robots into a new data source, which fills the grid and reports
 * taps to this cell as its delegate. robotSelected then changes the content's list, not the
 * picker, so the list in the content is what counts for the form.
 */
#include "app/programs/form/EditProgramRobotsCell.h"

#include "app/content/records/ContentModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/programs/form/ProgramFormLook.h"
#include "app/browse/picker/CompatibleRobotsDataSource.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/Nib.h"

#include <QLabel>

#include <algorithm>

namespace kuldar {

namespace {

constexpr int classicRobotType = 1;

QList<RobotModel> robotModelsOf(const ContentModel& content) {
    QList<RobotModel> models;
    // Null entries are left out; the others keep their order.
    for (const std::shared_ptr<RobotModelRecord>& robot : content.robots())
        if (robot) models.append(robot->toRobotModel());
    return models;
}

// The card, title and grid must be in place before awakeFromNib, which passes the card and title
// on to the form's look.
QList<QObject*> robotsCell(QObject*) {
    auto* cell = new EditProgramRobotsCell;
    QWidget* card = ProgramFormLook::makeCard(cell->contentView());
    auto* grid = new CollectionView(card);
    grid->setObjectName(QStringLiteral("robotsCollectionView"));
    cell->setBackgroundCardView(card);
    cell->setOutlets(ProgramFormLook::makeTitleLabel(card), grid);
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void EditProgramRobotsCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), robotsCell); }

EditProgramRobotsCell::EditProgramRobotsCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

// The picker goes before the grid it serves, which the cell's widgets delete later.
EditProgramRobotsCell::~EditProgramRobotsCell() { robotDataSource_.reset(); }

// The row is as high as the picker asks for, so the two cannot drift apart.
int EditProgramRobotsCell::cellHeight() { return CompatibleRobotsDataSource::cellHeight(); }

void EditProgramRobotsCell::setOutlets(QLabel* titleLabel, CollectionView* robotsCollectionView) {
    titleLabel_ = titleLabel;
    robotsCollectionView_ = robotsCollectionView;
}

void EditProgramRobotsCell::awakeFromNib() {
    ContentDetailBaseCollectionViewCell::awakeFromNib();
    ProgramFormLook::follow(this, backgroundCardView(), titleLabel_, {});
}

// The content is kept even when there is no grid, so robotSelected still works on it. Without
// content the method stops after the title, and an earlier picker stays as it was.
void EditProgramRobotsCell::configureForContent(const std::shared_ptr<ContentModel>& content, const QString& title,
                                                bool allowOptionalRobots) {
    content_ = content;
    if (titleLabel_) titleLabel_->setText(title);
    if (!content_ || !robotsCollectionView_) return;
    CompatibleRobotsDataSource::Options options;
    options.multipleSelection = true;
    options.optionalSelection = allowOptionalRobots;
    options.hasDefaultRobot = true;
    options.defaultRobotType = classicRobotType;
    // Only a ProgramModel can be virtual; other content fails the cast and gets the normal picker.
    const auto* program = dynamic_cast<const ProgramModel*>(content_.get());
    const bool isVirtual = program && program->virtualEnv();
    robotDataSource_ = CompatibleRobotsDataSource::initWithRobots(robotModelsOf(*content_), robotsCollectionView_, options, isVirtual, this);
    // The options name a default robot for every program, so a virtual one has its selection
    // cleared afterwards, before the grid reloads and draws it.
    if (isVirtual) robotDataSource_->deselectAll();
    robotsCollectionView_->reloadData();
}

void EditProgramRobotsCell::robotSelected(int robotType) {
    if (!content_) return;
    const std::shared_ptr<RobotModelRecord> tapped = RobotModelRecord::modelForForRobotType(robotType);
    RobotModelList robots = content_->robots();
    // Robots are compared by identifier, not by pointer, because the tapped record is obtained
    // from the type and need not be the object in the list. Null entries are passed over but stay
    // in the list.
    const auto listed = std::find_if(robots.begin(), robots.end(), [&](const std::shared_ptr<RobotModelRecord>& robot) {
        return robot && robot->identifier() == tapped->identifier();
    });
    // A tap toggles: from A, B a tap on A gives B, and a second tap gives B, A, so the robot
    // returns at the end and not in its old place.
    if (listed != robots.end()) robots.erase(listed);
    else robots.append(tapped);
    content_->setRobots(robots);
}

void EditProgramRobotsCell::layoutSubviews() {
    const QRect bounds = contentView()->rect();
    if (QWidget* card = backgroundCardView()) card->setGeometry(bounds);
    const int width = std::max(0, bounds.width() - 2 * ProgramFormLook::sideMargin);
    if (titleLabel_) titleLabel_->setGeometry(ProgramFormLook::sideMargin, ProgramFormLook::topMargin, width, ProgramFormLook::titleHeight);
    // The grid starts below the title and takes all the height that is left, at least 0.
    const int gridTop = ProgramFormLook::topMargin + ProgramFormLook::titleHeight + ProgramFormLook::titleSpacing;
    if (robotsCollectionView_)
        robotsCollectionView_->setGeometry(ProgramFormLook::sideMargin, gridTop, width, std::max(0, bounds.height() - gridTop));
}

}  // namespace kuldar
