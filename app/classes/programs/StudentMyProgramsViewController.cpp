/*
 * Adapts the base program list for a learner in a classroom: an add card may lead a section, so
 * positions on screen are mapped to positions among the programs. A tap on the card opens the
 * new-program sheet, whose result is reported to analytics and opened on the canvas; a tap on a
 * program opens its details. Both openings go through performSegue with the program as sender, and
 * prepareForSegue hands it to the destination.
 */
#include "app/classes/programs/StudentMyProgramsViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/lists/ProgramDetailsScreen.h"
#include "app/classes/programs/StudentProgramsBanner.h"
#include "app/classes/programs/StudentProgramsMyDataSource.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/platform/Segue.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/programs/NewProgramViewController.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"

namespace kuldar {

StudentMyProgramsViewController::StudentMyProgramsViewController(QWidget* parent) : MyProgramsViewController(parent) {
    setObjectName(sceneIdentifier);
}

StudentMyProgramsViewController::~StudentMyProgramsViewController() = default;

// The add card takes the place of the floating add button.
void StudentMyProgramsViewController::viewDidLoad() {
    banner_ = StudentProgramsBanner::embed(
        *this, this, Macros::trovString(QStringLiteral("My Programs"), QStringLiteral("Classroom view programs section header")));
    MyProgramsViewController::viewDidLoad();
    if (addNewButton()) addNewButton()->hide();
}

// The base's own source goes; its filter set-up and tutorial handling stay.
ContentCollectionDataSource* StudentMyProgramsViewController::setupDataSources() {
    // The base method is called for its side effects, and the source it returns is deleted because
    // the one made below replaces it.
    delete MyProgramsViewController::setupDataSources();
    auto* source = new StudentProgramsMyDataSource(collectionView(), selectedFilterOrDefault());
    source->setViewController(this);
    dataSource_ = source;
    return source;
}

// The section holds the card when it reports more items than there are programs: with 5 programs
// and 6 items the answer is true.
bool StudentMyProgramsViewController::holdsAddProgramCell(int section) {
    if (!dataSource_ || !collectionView()) return false;
    return dataSource_->numberOfItemsInSection(*collectionView(), section) > dataSource_->numberOfItems();
}

// With the card present, row 3 on screen is program 2, and the card's own row 0 becomes -1, which
// callers have to handle.
IndexPath StudentMyProgramsViewController::modifiedIndexPath(const IndexPath& indexPath) {
    if (!holdsAddProgramCell(indexPath.section)) return indexPath;
    return {indexPath.section, indexPath.row - 1};
}

void StudentMyProgramsViewController::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    const IndexPath mapped = modifiedIndexPath(indexPath);
    if (multiSelectActive()) {
        // The add card picks nothing.
        if (mapped.row >= 0 && mapped.section >= 0) toggleSelectionAtIndexPath(indexPath);
        return;
    }
    // Checked before the item lookup, since the card's mapped row of -1 stands for no program.
    if (indexPath.row == 0 && holdsAddProgramCell(indexPath.section)) {
        startNewProgram();
        return;
    }
    ContentCollectionDataSource* source = contentDataSource();
    const QVariant item = source ? source->itemAtIndexPath(mapped) : QVariant();
    const ProgramModelPtr program = item.canConvert<ProgramModelPtr>() ? item.value<ProgramModelPtr>() : nullptr;
    // Nothing opens while another controller is presented, so a quick second tap does not start a
    // second segue.
    if (program && !presentedViewController()) performSegue(myProgramDetailSegue, QVariant::fromValue(program));
}

void StudentMyProgramsViewController::startNewProgram() {
    // The sheet may call back after this controller is gone; the QPointer is null by then and the
    // new program is not opened from here.
    QPointer<StudentMyProgramsViewController> self(this);
    NewProgramViewController* sheet = NewProgramViewController::createWithTitle(
        std::nullopt, true,
        [self](const ProgramModelPtr& program) {
            if (self && program) self->studentProgramCreated(program);
        },
        false);
    if (sheet) sheet->showFromViewController(*this);
}

void StudentMyProgramsViewController::studentProgramCreated(const ProgramModelPtr& program) {
    const std::optional<QString> kind = program->virtualEnv() ? Analytics::word(&PropertyValue::virtual_)
                                                              : ProgramFileModel::analyticsValueForProgramType(program->programTypeValue());
    QVariantMap properties;
    if (const std::optional<QString> from = Analytics::word(&PropertyKey::from))
        properties.insert(*from, Analytics::word(&PropertyValue::addButtonDemo).value_or(QString()));
    // The type key is kept even when the kind is unknown, with an invalid QVariant as its value.
    if (const std::optional<QString> type = Analytics::word(&PropertyKey::type)) properties.insert(*type, kind ? QVariant(*kind) : QVariant());
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::newProgramCreated), properties);
    performSegue(canvasSegue, QVariant::fromValue(program));
}

// The program screen rises from the bottom over the whole window; a program's details open as the
// learner's own. Other segues (the card menu's editor) keep the list's preparation.
void StudentMyProgramsViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    const ProgramModelPtr program = sender.canConvert<ProgramModelPtr>() ? sender.value<ProgramModelPtr>() : nullptr;
    if (auto* canvas = qobject_cast<CanvasContainerViewController*>(segue.destination())) {
        if (!program) return;
        // The canvas gets a bare pointer, so this member has to keep the delegate alive while the
        // canvas uses it. Each opening replaces the delegate of the one before.
        canvasTransitioningDelegate_ = std::make_unique<DrawerTransitioningDelegate>(DrawerType::Bottom, -1.0, false);
        canvas->setTransitioningDelegate(canvasTransitioningDelegate_.get());
        canvas->setModalPresentationStyle(PresentationStyle::Custom);
        canvas->setupWithProgram(program, 0);
        return;
    }
    if (auto* drawer = qobject_cast<DrawerNavigationController*>(segue.destination())) {
        auto* details = dynamic_cast<ProgramDetailsScreen*>(drawer->topViewController());
        // A drawer with another top screen, or a sender that is no program, is left unprepared,
        // and the base is not called for it.
        if (!details || !program) return;
        details->setContent(program);
        details->setIsMyPrograms(true);
        return;
    }
    MyProgramsViewController::prepareForSegue(segue, sender);
}

std::optional<QString> StudentMyProgramsViewController::analyticsScreenTitle() const {
    return Analytics::word(&PageName::classroomMyPrograms);
}

void StudentMyProgramsViewController::didTapAtQRButton() {
    if (actionDelegate_) actionDelegate_->didTapAtQRButton();
}

}  // namespace kuldar
