/*
 * Runs the screen on which a program's details are edited, from showing the form to saving or
 * leaving. Loading the view sets up the bar buttons, builds the data source over the edited
 * program and then loads the grid. Done leaves at once if nothing changed; otherwise it goes on to
 * a prompt, an alert, a local save or a validated save. Successful saves meet in programSaved,
 * which passes the result to the delegate, while source_ decides whether leaving dismisses the
 * screen or pops it.
 */
#include "app/programs/editing/EditProgramViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentManager.h"
#include "app/content/edits/ProgramEdits.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"
#include "app/programs/editing/EditProgramDetailDataSource.h"
#include "app/programs/form/UploadContentValidator.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/HudProgress.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/foundation/util/StoreHelpers.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/ImageColor.h"

namespace kuldar {

namespace {

QString savingText() { return localized(QStringLiteral("Saving Program...")); }

QIcon bundledIcon(const QString& name) {
    const Image image = ImageColor::bundledImageNamed(name);
    return image.isNull() ? QIcon() : QIcon(image.pixmap());
}

// Unset and empty text both count as blank; a single space does not.
bool isBlank(const std::optional<QString>& text) { return !text || text->isEmpty(); }

}  // namespace

EditProgramViewController::EditProgramViewController(QWidget* parent) : ProgramEditingViewController(parent) {
    setObjectName(sceneIdentifier);
}

EditProgramViewController::~EditProgramViewController() = default;

BarButtonItem* EditProgramViewController::leftItem() const { return leftItem_; }
BarButtonItem* EditProgramViewController::doneItem() const { return doneItem_; }
QObject* EditProgramViewController::closeSender() const { return leftItem_; }

std::optional<QString> EditProgramViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::editDetails); }

void EditProgramViewController::viewDidLoad() {
    ProgramEditingViewController::viewDidLoad();
    setupBarItems();
    navigationItem()->setTitle(program() ? program()->title().value_or(QString()) : QString());
    CollectionView* grid = collectionView();
    grid->setContentInset(formInsets);
    // The data source registers the cell classes and attaches itself to the grid, so it has to
    // exist before reloadData. Sizes come through this screen as the grid's delegate.
    editProgramDataSource_ = std::make_unique<EditProgramDetailDataSource>(grid, program(), this);
    grid->setDelegate(this);
    grid->reloadData();
}

// Reads source_ once while the view loads, so it must be set before then. leave() tests it again
// and has to agree with the button chosen here.
void EditProgramViewController::setupBarItems() {
    if (source_ == FromProgramsList) {
        setupNavigationBar(*this);
        // The handler reads leftItem_ when tapped, not when created: the member is assigned only
        // after this call returns.
        leftItem_ = BarButtonItem::image(bundledIcon(QStringLiteral("close")), [this] { closeButtonTapped(leftItem_); },
                                         BarButtonItem::Style::Done, this);
        leftItem_->setAccessibilityLabel(localized(QStringLiteral("Close")));
    } else {
        leftItem_ = BarButtonItem::image(bundledIcon(QStringLiteral("back")), [this] { backButtonTapped(leftItem_); },
                                         BarButtonItem::Style::Plain, this);
        leftItem_->setAccessibilityLabel(localized(QStringLiteral("Back")));
    }
    navigationItem()->setLeftItems({leftItem_});
    doneItem_ = BarButtonItem::text(localized(QStringLiteral("Done")), [this] { doneButtonTapped(doneItem_); }, BarButtonItem::Style::Done, this);
    navigationItem()->setRightItems({doneItem_});
}

std::optional<QSizeF> EditProgramViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // Until viewDidLoad has built the data source there is no size to give.
    return editProgramDataSource_ ? editProgramDataSource_->sizeForItemAtIndexPath(collectionView, indexPath) : std::nullopt;
}

void EditProgramViewController::reloadMediaSection() {
    // The media row shares section 0 with the other rows, so they are reloaded along with it.
    if (editProgramDataSource_ && collectionView()) collectionView()->reloadSections({0});
}

// --- Leaving ---

void EditProgramViewController::closeButtonTapped(QObject* sender) {
    // The closure may run after the screen is gone; the guarded pointer is null by then and
    // nothing happens.
    QPointer<EditProgramViewController> self(this);
    leaveWithoutSaving(sender, [self] {
        if (self) self->dismissEditor();
    });
}

void EditProgramViewController::backButtonTapped(QObject* sender) {
    QPointer<EditProgramViewController> self(this);
    leaveWithoutSaving(sender, [self] {
        if (self) self->pop();
    });
}

void EditProgramViewController::leave() {
    if (source_ == FromProgramsList) dismissEditor();
    else pop();
}

void EditProgramViewController::pop() {
    if (UINavigationController* stack = navigationController()) stack->popViewController(true);
}

void EditProgramViewController::dismissEditor() {
    if (ViewController* presenter = presentingViewController()) presenter->dismiss(true);
}

// --- Done ---

void EditProgramViewController::doneButtonTapped(QObject* sender) {
    const ProgramModelPtr& edited = program();
    ProgramModelPtr stored;
    // With no program or no changes the screen just leaves, and the delegate is not called. The
    // call also fills in the stored program, which the next check needs.
    if (!edited || !ProgramEdits::hasLocalChanges(*edited, &stored)) {
        leave();
        return;
    }
    QPointer<EditProgramViewController> self(this);
    // Tests the stored program, not the edited one. The requirements are not checked on this path
    // because the program is made private first, and missingRequirement asks nothing of a private
    // program.
    if (stored && stored->isPublic()) {
        // A status string of "Approved" would read "This program is approved."
        const QString message = localizedFormat(QStringLiteral("This program is %@. If you save these changes it will be changed back to private."),
                                                {stored->statusString().toLower()});
        showDestructiveAlertWithTitle(QString(), message, localized(QStringLiteral("Save")), sender, [self] {
            // Checked again because the answer comes later, when the screen or its program may be
            // gone.
            if (!self || !self->program()) return;
            self->program()->setIsPublic(false);
            self->saveProgram();
        });
        return;
    }
    if (const auto missing = missingRequirement()) {
        GenericAlertViewController::singleButtonAlertControllerWithTitle(
            missing->first, missing->second, {}, AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default))
            ->showFromViewController(this, nullptr);
        return;
    }
    // Signed out, the changes are saved locally and the content validator is not run.
    if (!services().isLoggedIn()) {
        saveProgram(true);
        return;
    }
    // When the result is false nothing is saved and the editor stays open with its changes.
    UploadContentValidator::validateContentModel(edited, this, sender, [self](bool valid) {
        if (self && valid) self->saveProgram();
    });
}

// Needs a program, which the caller has already checked. Reports only the first gap, in the order
// media, description, robots: with the last two missing, the robot alert shows only on a later
// Done, once a description is there.
std::optional<std::pair<QString, QString>> EditProgramViewController::missingRequirement() const {
    const ProgramModel& edited = *program();
    if (!edited.isPublic() || edited.status() == QLatin1String("rejected")) return std::nullopt;
    const std::shared_ptr<PHAssetInfo>& asset = edited.assetInfo();
    // Either source of media is enough: a program without a picked asset passes if its media text
    // is filled.
    if ((!asset || asset->mediaUrl().isEmpty()) && isBlank(edited.media()))
        return std::pair{localized(QStringLiteral("Media Required")),
                         localized(QStringLiteral("Please add an image or video to showcase what you created."))};
    if (isBlank(edited.contentDescription()))
        return std::pair{localized(QStringLiteral("Description Required")),
                         localized(QStringLiteral("Describe what you created so other users can follow along."))};
    if (edited.compatibleRobots().isEmpty())
        return std::pair{localized(QStringLiteral("Robot Required")),
                         localized(QStringLiteral("Please pick at least one robot that the program is intended for."))};
    return std::nullopt;
}

// --- Saving ---

void EditProgramViewController::saveProgram() { saveProgram(false); }

void EditProgramViewController::saveProgram(bool localOnly) {
    if (!program()) return;
    if (localOnly) {
        saveLocally();
        return;
    }
    startActivityWithText(*this, savingText());
    // Both endings below hold a copy of this progress, so the indicator ends on success and on
    // failure alike.
    const HudProgress progress(*this, savingText());
    Futures::handleToEnd(
        ContentManager::sharedInstance().saveProgram(program(), progress.callback(), false), this,
        [this, progress](const ProgramModelPtr& saved) {
            progress.end();
            programSaved(saved);
        },
        [this, progress](const Error& error) {
            progress.end();
            showError(*this, error);
        });
}

// A program no longer stored (deleted meanwhile, a sign-out's clearing) is kept as a new program
// of the user's rather than lost.
void EditProgramViewController::saveLocally() {
    ContentManager& manager = ContentManager::sharedInstance();
    // A result here is available at once, so no indicator is started; only the duplication below
    // has to be waited for.
    if (ProgramModelPtr saved = manager.saveLocalProgram(*program())) {
        programSaved(saved);
        return;
    }
    startActivityWithText(*this, savingText());
    Futures::handleToEnd(
        manager.duplicateProgram(program(), program()->title().value_or(QString()), false, nullptr), this,
        [this](const ProgramModelPtr& saved) { programSaved(saved); }, [this](const Error& error) { showError(*this, error); });
}

void EditProgramViewController::programSaved(const ProgramModelPtr& saved) {
    QVariantMap properties;
    const std::optional<QString> key = Analytics::word(&PropertyKey::programId);
    // Without a key or an identifier the event is still sent, just without this property.
    if (key && saved && saved->identifier()) properties.insert(*key, *saved->identifier());
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::programSaved), properties);
    stopActivity(*this);
    if (!saved) return;
    auto copy = std::dynamic_pointer_cast<ProgramModel>(StoreHelpers::shallowCopy(*saved));
    // The asset info is set by hand so that the copy has it whatever the shallow copy carries
    // over.
    if (copy) copy->setAssetInfo(saved->assetInfo());
    // If the copy could not be made as a program, the delegate gets the saved object itself.
    // Without a delegate the screen stays open.
    if (EditProgramDelegate* listener = delegate_.get()) listener->editProgramControllerDidUpdateProgram(this, copy ? copy : saved);
}

}  // namespace kuldar
