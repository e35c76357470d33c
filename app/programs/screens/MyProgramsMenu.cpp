// Opening and managing one of the user's programs: its details, the program screen, the card's
// context menu with rename, edit, copy and delete.
#include "app/programs/screens/MyProgramsViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/lists/ProgramDetailsScreen.h"
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/content/ContentManager.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/programs/editing/EditProgramViewController.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/content/ui/ViewControllerProgramFlows.h"
#include "app/foundation/util/StoreHelpers.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

#include <QMenu>

namespace kuldar {

namespace {

// Every segue that opens a program from the list passes its result on, so the receiving screen
// works on its own object instead of the one the list holds. A null program gives null, and so
// does a copy that turns out not to be a ProgramModel.
ProgramModelPtr copyOf(const ProgramModelPtr& program) {
    return program ? std::dynamic_pointer_cast<ProgramModel>(StoreHelpers::shallowCopy(*program)) : nullptr;
}

}  // namespace

// Expects a place in the list, not in the grid: callers run a card's path through
// modifiedIndexPath first. Null when the screen has no data source.
ProgramModelPtr MyProgramsViewController::programAt(const IndexPath& indexPath) const {
    ProgramContentCollectionDataSource* source = programDataSource();
    return source ? source->programAtIndexPath(indexPath) : nullptr;
}

void MyProgramsViewController::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    // While picking, a tap toggles the card instead of opening it. The grid path is passed on
    // untranslated because toggleSelectionAtIndexPath translates it itself; doing it here too
    // would shift it twice in a subclass that overrides modifiedIndexPath.
    if (multiSelectActive_) {
        toggleSelectionAtIndexPath(indexPath);
        return;
    }
    const IndexPath path = modifiedIndexPath(indexPath);
    const ProgramModelPtr program = programAt(path);
    if (!program) return;
    ProgramContentCollectionDataSource* source = programDataSource();
    // noConnectionNoticeDue stands last because asking it offline marks the notice as seen; an
    // empty list must not use it up. The tap that brings up the notice does not open the details.
    if (source && source->numberOfItems() > 0 && noConnectionNoticeDue()) {
        showNoInternetConnectionWithMessage(*this, localized(noConnectionMessage), nullptr);
        return;
    }
    showMyProgramDetails(program);
}

void MyProgramsViewController::showMyProgramDetails(const ProgramModelPtr& program) {
    // A second request while another screen is presented is dropped, so two quick taps do not
    // stack two detail screens.
    if (!program || presentedViewController()) return;
    // The program travels as the segue's sender and is unpacked again in prepareForSegue.
    performSegue(myProgramDetailSegue, QVariant::fromValue(copyOf(program)));
}

void MyProgramsViewController::shouldLoadProgram(const ProgramModelPtr& program) {
    if (!program) return;
    // The analytics names are optional: without a property name the event still goes out, only
    // without that property. A program with no identifier is reported with an empty string.
    const std::optional<QString> programId = Analytics::word(&PropertyKey::programId);
    QVariantMap properties;
    if (programId) properties.insert(*programId, program->identifier().value_or(QString()));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::myProgramViewed), properties);
    performSegue(canvasSegue, QVariant::fromValue(copyOf(program)));
}

// Signed in, the entries are Edit, Copy and Delete; signed out, View, Rename and Delete. Each
// action holds the program itself rather than its row, so a list that reorders while the menu is
// open cannot redirect it to another program.
QList<MyProgramsViewController::MenuEntry> MyProgramsViewController::menuForProgram(const ProgramModelPtr& program, QObject* sender) {
    QPointer<MyProgramsViewController> self(this);
    QPointer<QObject> from(sender);
    // Wraps an action so that it runs only while the screen still exists. The title is the lookup
    // text for the localized string.
    const auto entry = [&](const char* title, std::function<void(MyProgramsViewController&)> run) {
        return MenuEntry{localized(QString::fromLatin1(title)), [self, run = std::move(run)] {
                             if (self) run(*self);
                         }};
    };
    // The cell is held weakly: if the grid has destroyed it by the time the entry is chosen, the
    // confirmation gets a null sender instead of a dangling pointer.
    const auto remove = entry("Delete Program", [program, from](MyProgramsViewController& screen) {
        screen.confirmDeleteProgram(program, from);
    });
    if (isLoggedIn())
        return {entry("Edit Program", [program](MyProgramsViewController& screen) { screen.editProgram(program); }),
                entry("Copy Program", [program, from](MyProgramsViewController& screen) { shouldCopyProgram(screen, program, from); }),
                remove};
    return {entry("View Program", [program](MyProgramsViewController& screen) { screen.shouldLoadProgram(program); }),
            entry("Rename Program", [program](MyProgramsViewController& screen) { screen.renameProgram(program); }), remove};
}

void MyProgramsViewController::showContextMenu(CollectionViewCell* cell, const QPoint& globalPosition) {
    const std::optional<IndexPath> path = collectionView()->indexPathForCell(cell);
    const ProgramModelPtr program = path ? programAt(modifiedIndexPath(*path)) : nullptr;
    // Covers a cell that no longer has a place in the grid as well as picking mode, where
    // single-program actions would compete with the pick.
    if (!program || multiSelectActive_) return;
    auto* menu = new QMenu(this);
    // A new menu is built for each request and parented to the screen; without this attribute
    // closed menus would pile up until the screen is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuEntry& entry : menuForProgram(program, cell)) menu->addAction(entry.title, this, entry.action);
    // popup returns at once, before the user has chosen, which is why the menu lives on the heap
    // and its actions own what they need.
    menu->popup(globalPosition);
}

void MyProgramsViewController::renameProgram(const ProgramModelPtr& program) {
    if (!program) return;
    QPointer<MyProgramsViewController> self(this);
    showRenameDialogWithTitle(*this, localized(QStringLiteral("Rename Program")), program->title().value_or(QString()),
                              [self, program](const QString& name) {
                                  if (!self) return;
                                  // The new title goes on a copy, so a refused save needs no undo
                                  // on the object the list shows.
                                  const ProgramModelPtr renamed = copyOf(program);
                                  renamed->setTitle(name);
                                  // The old name stays on the card when the store refuses the new one.
                                  Futures::handle(
                                      ContentManager::sharedInstance().saveProgram(renamed, nullptr, false), self.data(),
                                      [](const ProgramModelPtr&) {}, [self](const Error& error) { showError(*self, error); });
                              });
}

// Nothing is deleted until the destructive action is chosen; Cancel has no handler and just closes
// the sheet. The sender is passed along when the sheet is shown.
void MyProgramsViewController::confirmDeleteProgram(const ProgramModelPtr& program, QObject* sender) {
    if (!program) return;
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(
        program->title().value_or(QString()), localized(QStringLiteral("Are you sure you want to delete this program?")),
        UIAlertController::Style::ActionSheet);
    QPointer<MyProgramsViewController> self(this);
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Delete Program")), UIAlertAction::Style::Destructive,
                                                    [self, program](const UIAlertAction&) {
                                                        if (self) self->deleteProgram(program);
                                                    }));
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, sender, true);
}

// A delete the store refuses leaves the card where it is, and says why.
void MyProgramsViewController::deleteProgram(const ProgramModelPtr& program) {
    // Only the failure is handled here. Unlike deleteSelectedPrograms, this method does not take
    // the card out of the data source itself.
    Futures::recover(ContentManager::sharedInstance().deleteProgram(program), this, [this](const Error& error) { showError(*this, error); });
}

void MyProgramsViewController::editProgram(const ProgramModelPtr& program) {
    if (program) performSegue(editProgramSegue, QVariant::fromValue(copyOf(program)));
}

// Called by the editor through the delegate set in prepareForSegue. Neither argument is read; the
// screen just closes what it presented.
void MyProgramsViewController::editProgramControllerDidUpdateProgram(EditProgramViewController*, const ProgramModelPtr&) {
    dismiss(true);
}

// Hands the program carried in `sender` to the screen about to open. The details are recognised by
// segue identifier, the editor by the type of the destination, and the rest, the canvas segue
// included, goes to the base class.
void MyProgramsViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    if (segue.identifier() == myProgramDetailSegue) {
        auto* drawer = qobject_cast<DrawerNavigationController*>(segue.destination());
        // The details screen sits inside a drawer, so it is reached through the drawer's top
        // controller. If either cast fails, the segue goes on without content being set.
        auto* details = drawer ? dynamic_cast<ProgramDetailsScreen*>(drawer->topViewController()) : nullptr;
        if (details && sender.canConvert<ProgramModelPtr>()) {
            details->setContent(sender.value<ProgramModelPtr>());
            details->setIsMyPrograms(true);
        }
        return;
    }
    if (auto* editor = qobject_cast<EditProgramViewController*>(segue.destination())) {
        // The delegate is what brings the editor's update back to
        // editProgramControllerDidUpdateProgram, which closes it.
        editor->setDelegate(this);
        editor->setProgram(sender.value<ProgramModelPtr>());
        editor->setSource(EditProgramViewController::FromProgramsList);
        return;
    }
    ProgramContentCollectionViewController::prepareForSegue(segue, sender);
}

}  // namespace kuldar
