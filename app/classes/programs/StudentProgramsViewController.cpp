/*
 * The list type decides the banner's title, the data source, the empty text, the page name and
 * whether more pages can load. It has to be set before the view loads, since the banner and the
 * source are made from it then. A tapped program is passed as the sender of the details segue, and
 * prepareForSegue hands it to the details screen.
 */
#include "app/classes/programs/StudentProgramsViewController.h"

#include "app/browse/lists/ProgramDetailsScreen.h"
#include "app/classes/StudentContentManager.h"
#include "app/classes/activities/ClassroomSectionHeaderViewController.h"
#include "app/classes/programs/StudentProgramsBanner.h"
#include "app/classes/programs/StudentProgramsClassmatesDataSource.h"
#include "app/classes/programs/StudentProgramsLearnersDataSource.h"
#include "app/classes/programs/StudentProgramsTeachersDataSource.h"
#include "app/platform/Segue.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

namespace kuldar {

namespace {

// The source decides which loader of the content manager is used; the grid and filter are passed
// on alike for all three.
StudentProgramsDataSource* makeDataSource(StudentProgramsType type, CollectionView* grid, const FilterModel& filter) {
    switch (type) {
    case StudentProgramsType::teachers: return new StudentProgramsTeachersDataSource(grid, filter);
    case StudentProgramsType::classmates: return new StudentProgramsClassmatesDataSource(grid, filter);
    case StudentProgramsType::learners: return new StudentProgramsLearnersDataSource(grid, filter);
    }
    return nullptr;
}

}  // namespace

StudentProgramsViewController::StudentProgramsViewController(QWidget* parent) : ProgramContentCollectionViewController(parent) {
    setObjectName(sceneIdentifier);
}

StudentProgramsViewController::~StudentProgramsViewController() = default;

void StudentProgramsViewController::viewDidLoad() {
    // Embedded before the base class loads its part. Without a type the banner is still there,
    // with its own title.
    banner_ = StudentProgramsBanner::embed(*this, this, type_ ? StudentProgramsTypeInfo::sectionTitle(*type_) : std::nullopt);
    ProgramContentCollectionViewController::viewDidLoad();
}

// The empty title goes with the source, before the base starts the first load: without a class
// code that load ends at once, and an empty list keeps the title it ended with.
ContentCollectionDataSource* StudentProgramsViewController::setupDataSources() {
    ProgramContentCollectionViewController::setupDataSources();
    // Without a type there is no class list to load, so the screen gets a plain source and
    // dataSource_ is not set.
    if (!type_) return new ProgramContentCollectionDataSource;
    StudentProgramsDataSource* source = makeDataSource(*type_, collectionView(), selectedFilterOrDefault());
    // The learners' list has no text of its own here and keeps the one the source came with.
    if (const std::optional<QString> empty = StudentProgramsTypeInfo::emptyTitle(*type_)) source->emptyTitle = *empty;
    dataSource_ = source;
    return source;
}

bool StudentProgramsViewController::shouldLoadMoreItems() {
    // Without a type the answer is no, so the content manager is not asked.
    return type_ && StudentProgramsTypeInfo::hasMorePrograms(*type_, StudentContentManager::sharedInstance());
}

// No add card here: the tapped place is the program's.
void StudentProgramsViewController::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    ContentCollectionDataSource* source = contentDataSource();
    // A missing source or an item that is not a program ends up as a null program, and the tap
    // then does nothing.
    const QVariant item = source ? source->itemAtIndexPath(indexPath) : QVariant();
    const ProgramModelPtr program = item.canConvert<ProgramModelPtr>() ? item.value<ProgramModelPtr>() : nullptr;
    // A second tap while another screen is presented is ignored, so details are not opened twice.
    if (program && !presentedViewController()) performSegue(programDetailSegue, QVariant::fromValue(program));
}

void StudentProgramsViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    // Only a drawer with a details screen on top, reached with a program as sender, is filled in;
    // any other segue passes through untouched.
    auto* drawer = qobject_cast<DrawerNavigationController*>(segue.destination());
    auto* details = drawer ? dynamic_cast<ProgramDetailsScreen*>(drawer->topViewController()) : nullptr;
    if (!details || !sender.canConvert<ProgramModelPtr>()) return;
    details->setContent(sender.value<ProgramModelPtr>());
    // Set for all three list types, since this screen is not the learner's own program list.
    details->setIsMyPrograms(false);
}

std::optional<QString> StudentProgramsViewController::analyticsScreenTitle() const { return StudentProgramsTypeInfo::screenName(type_); }

// The banner reports its button here and the screen passes it on; without a delegate the tap has
// no effect.
void StudentProgramsViewController::didTapAtQRButton() {
    if (actionDelegate_) actionDelegate_->didTapAtQRButton();
}

}  // namespace kuldar
