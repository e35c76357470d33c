/*
 * Shows one program's details and starts what can be done with it: opening, copying, editing and
 * deleting. Its methods reach the record through program(), which finds it again in the store when
 * the held one has been invalidated. Opening runs from viewButtonTapped(), through a prompt for
 * the user's own public programs, to loadProgram(), whose segue carries the record to
 * prepareForSegue(). The program may come before or after the view loads, so both setProgram() and
 * viewDidLoad() call showProgram(). Sheet and dialog callbacks run later and hold the screen by a
 * guarded pointer.
 */
#include "app/programs/details/ProgramDetailsViewController.h"

#include "app/browse/details/SupportedRobotsViewController.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/content/ContentManager.h"
#include "app/content/edits/ProgramIcons.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/store/ObjectStore.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/programs/editing/EditProgramViewController.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/content/ui/ViewControllerProgramFlows.h"
#include "app/ui/alerts/ViewControllerToast.h"
#include "app/foundation/util/StoreHelpers.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"

#include <QHBoxLayout>

namespace kuldar {

namespace {

// Copies the program file as well, so the copy does not share the source's file object. The asset
// info and the file are set by hand on top of the shallow copy. Null when the copy turns out to be
// no program.
ProgramModelPtr shallowProgramCopy(const ProgramModel& program) {
    auto copy = std::dynamic_pointer_cast<ProgramModel>(StoreHelpers::shallowCopy(program));
    if (!copy) return nullptr;
    copy->setAssetInfo(program.assetInfo());
    if (const ProgramFileModelPtr file = program.programFile())
        copy->setProgramFile(std::dynamic_pointer_cast<ProgramFileModel>(StoreHelpers::shallowCopy(*file)));
    return copy;
}

// Localizes the title itself, so callers pass the plain English text. With no action given, as for
// "Cancel", a tap runs nothing here.
UIAlertActionPtr sheetAction(const QString& title, UIAlertAction::Style style, std::function<void()> action = {}) {
    return UIAlertAction::actionWithTitle(localized(title), style, [action](const UIAlertAction&) {
        if (action) action();
    });
}

}  // namespace

// Puts the canvas button in the middle of the base class's footer. It has no picture yet:
// showProgram() sets the badge once there is a program, and viewDidLoad() rounds the corners.
ProgramDetailsViewController::ProgramDetailsViewController(QWidget* parent) : ContentDetailsViewController(true, parent) {
    setObjectName(sceneIdentifier);
    auto* button = new Button(footerWhiteOutView());
    button->setObjectName(QStringLiteral("viewCanvasButton"));
    button->setFixedSize(canvasButtonSize, canvasButtonSize);
    button->setAccessibleName(localized(QStringLiteral("Open Program")));
    auto* row = new QHBoxLayout(footerWhiteOutView());
    row->setContentsMargins(0, 8, 0, 8);
    row->addStretch(1);
    row->addWidget(button);
    row->addStretch(1);
    viewCanvasButton_ = button;
    connect(button, &Button::clicked, this, [this] { viewButtonTapped(viewCanvasButton_); });
}

ProgramDetailsViewController::~ProgramDetailsViewController() = default;

QAbstractButton* ProgramDetailsViewController::viewCanvasButton() const { return viewCanvasButton_; }

void ProgramDetailsViewController::setProgram(const ProgramModelPtr& program) {
    // Remembered apart from the record, because program() needs it to search the store once the
    // record is invalidated. A null program leaves it empty, which turns that search off.
    programIdentifier_ = program && program->identifier() ? *program->identifier() : QString();
    // The base's method is named outright: this class's setContent() sends programs back here and
    // would recurse without end.
    ContentDetailsViewController::setContent(program);
    // The screen loads as it joins its drawer's stack, before the opener hands it the program, so
    // what it shows is set up again when the program comes.
    if (!isViewLoaded()) return;
    setupDataSource();
    collectionView()->reloadData();
    showProgram();
}

void ProgramDetailsViewController::showProgram() {
    const ProgramModelPtr shown = program();
    const QString title = shown ? shown->title().value_or(QString()).trimmed() : QString();
    // A title made only of spaces is empty after trimming and gives way to the default title.
    setTitle(title.isEmpty() ? defaultTitle() : title);
    // The canvas badge, scaled to fit the button.
    if (shown && viewCanvasButton_) {
        // The badge may be a null image; it is then set as it is, since there is nothing to scale.
        const QImage badge = ProgramIcons::canvasBadgeIcon(*shown).rendered();
        const QSize fit(canvasButtonSize, canvasButtonSize);
        static_cast<Button*>(viewCanvasButton_.data())
            ->setImage(Image(badge.isNull() ? badge : badge.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    QList<BarButtonItem*> items = navigationItem()->rightItems();
    // More than one item means that "more" and share are both there, so showing another program
    // does not add a second share item.
    if (!shown || items.size() > 1) return;
    // Loaded without a program, the screen has no share item yet.
    QPointer<ProgramDetailsViewController> self(this);
    auto* share = BarButtonItem::image(QIcon(ImageColor::bundledImageNamed(QStringLiteral("share")).pixmap()), [self] {
        // Share is looked up as the last item: it is appended here, while viewDidLoad() puts
        // "more" at the front.
        if (self) self->shareButtonTapped(self->navigationItem()->rightItems().last()->view());
    });
    share->setAccessibilityLabel(localized(QStringLiteral("Share This Program")));
    items.append(share);
    navigationItem()->setRightItems(items);
}

// Content that is a program takes the path through setProgram(), so that its identifier is
// remembered and the screen is set up again; other content goes straight to the base.
void ProgramDetailsViewController::setContent(const std::shared_ptr<ContentModel>& content) {
    if (const auto program = std::dynamic_pointer_cast<ProgramModel>(content)) {
        setProgram(program);
        return;
    }
    ContentDetailsViewController::setContent(content);
}

// Gives the held record while it is valid. Otherwise the first stored program with the remembered
// identifier replaces it as the content. When there is no store, no identifier or no match, what
// was held comes back, which may be null, so callers check the result.
ProgramModelPtr ProgramDetailsViewController::program() {
    auto shown = std::dynamic_pointer_cast<ProgramModel>(content());
    if (shown && !shown->isInvalidated()) return shown;
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store || programIdentifier_.isEmpty()) return shown;
    const StoreResults found = store->objects(ProgramModel::storedClass()->schema.className, QStringLiteral("identifier == %@"), {programIdentifier_});
    if (found.isEmpty()) return shown;
    auto again = std::dynamic_pointer_cast<ProgramModel>(found.at(0));
    // Only the content is exchanged. setProgram() would reload the collection and call
    // showProgram(), which itself calls this method.
    if (again) ContentDetailsViewController::setContent(again);
    return again ? again : shown;
}

// False when there is no program, so a screen still waiting for one offers neither "Edit Program"
// nor "Delete Program".
bool ProgramDetailsViewController::isOwnProgram() {
    const ProgramModelPtr shown = program();
    return shown && shown->contentType() == ProgramModel::ContentTypeUser;
}

QString ProgramDetailsViewController::defaultTitle() const { return localized(QStringLiteral("Program")); }

std::optional<QString> ProgramDetailsViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::programDetails); }

void ProgramDetailsViewController::viewDidLoad() {
    ContentDetailsViewController::viewDidLoad();
    setupNavigationBar(*this);
    QPointer<ProgramDetailsViewController> self(this);
    BarButtonItem* more = nullptr;
    more = BarButtonItem::image(QIcon(ImageColor::bundledImageNamed(QStringLiteral("icMore")).pixmap()), [self] {
        // The "more" item stays at the front of the right items, so it is found at index 0 when
        // tapped.
        if (self) self->moreButtonTapped(self->navigationItem()->rightItems().value(0));
    });
    more->setAccessibilityLabel(localized(QStringLiteral("More Options")));
    QList<BarButtonItem*> items = navigationItem()->rightItems();
    // The items the base class has set up by now are labelled as share items before "more" joins
    // them.
    for (BarButtonItem* share : items) share->setAccessibilityLabel(localized(QStringLiteral("Share This Program")));
    items.prepend(more);
    navigationItem()->setRightItems(items);
    // Has to follow the setting of the items. With the base's share item alone, the count would be
    // one and showProgram() would add a second share item; with "more" in front the count is two.
    showProgram();
    // Half of the side as the corner radius turns the square button into a circle.
    if (viewCanvasButton_) ViewLayer::of(viewCanvasButton_).setCornerRadius(canvasButtonSize / 2.0);
}

void ProgramDetailsViewController::viewWillAppear(bool animated) {
    ContentDetailsViewController::viewWillAppear(animated);
    auto* drawer = qobject_cast<DrawerNavigationController*>(navigationController());
    // Outside a drawer, or in one without a delegate, there is no dismissal to hook into.
    if (!drawer || !drawer->drawerDelegate()) return;
    QPointer<ProgramDetailsViewController> self(this);
    // Set anew each time the screen is about to appear. The guarded pointer keeps the block
    // harmless if it is called after the screen has gone.
    drawer->drawerDelegate()->setDismissBlock([self] {
        if (self) self->dismiss(true);
    });
}

// --- Opening ---

void ProgramDetailsViewController::viewButtonTapped(QObject* sender) {
    const ProgramModelPtr shown = program();
    if (!shown) return;
    // Without a network, a program can be opened only when its file is already at hand; otherwise
    // the error is shown and nothing opens.
    if (!isOnline() && !shown->programFile()) {
        showError(*this, ServerManager::sharedInstance().errorWithCode(ServerManager::NoNetwork));
        return;
    }
    // Only the user's own public program asks first, since editing it would make it private again.
    // Other programs open directly.
    if (isOwnProgram() && shown->isPublic()) {
        showPublicPrompt(sender);
        return;
    }
    openProgram(shown);
}

void ProgramDetailsViewController::openProgram(const ProgramModelPtr& shown) { loadProgram(programForOpening(shown)); }

// The user's own program is opened as the record itself, any other kind as a copy, so the program
// screen does not work on the record shown here. Null passes through and is dropped by
// loadProgram().
ProgramModelPtr ProgramDetailsViewController::programForOpening(const ProgramModelPtr& shown) {
    if (!shown || shown->contentType() == ProgramModel::ContentTypeUser) return shown;
    return shallowProgramCopy(*shown);
}

void ProgramDetailsViewController::showPublicPrompt(QObject* sender) {
    // Offers to open the public program as it is or to open a copy made under a new name. Both end
    // in loadProgram(); "Cancel" leaves everything as it was.
    const ProgramModelPtr shown = program();
    const QString message = localizedFormat(
        QStringLiteral("This program is %@. You can view and run it, but if you edit anything it will be changed back to private."),
        {shown->statusString().toLower()});
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(QString(), message, UIAlertController::Style::ActionSheet);
    QPointer<ProgramDetailsViewController> self(this);
    sheet->addAction(sheetAction(QStringLiteral("Continue"), UIAlertAction::Style::Default, [self] {
        // The program is asked for again at the tap, because the record may have been invalidated
        // while the sheet was open.
        if (self) self->loadProgram(self->program());
    }));
    sheet->addAction(sheetAction(QStringLiteral("Make a Copy"), UIAlertAction::Style::Default, [self] {
        if (!self) return;
        const ProgramModelPtr source = self->program();
        // A program titled "Dance" is offered the name "Copy of Dance". The copy is made only once
        // the dialog gives a name.
        showRenameDialogWithTitle(*self, QString(), localizedFormat(QStringLiteral("Copy of %@"), {source->title().value_or(QString())}),
                                  [self](const QString& name) {
                                      if (!self) return;
                                      // The copy is opened and not the original, so edits made
                                      // there leave the public program alone.
                                      self->copyThen(name, [self](const ProgramModelPtr& copy) {
                                          if (self) self->loadProgram(copy);
                                      });
                                  });
    }));
    sheet->addAction(sheetAction(QStringLiteral("Cancel"), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, sender, true);
}

void ProgramDetailsViewController::loadProgram(const ProgramModelPtr& opened) {
    if (!opened) return;
    // The event follows the kind of program: the user's own keeps this one, a sample takes the
    // second and whatever is left counts as a community program.
    auto event = &EventName::myProgramViewed;
    if (opened->contentType() == ProgramModel::ContentTypeSample) event = &EventName::kuldarProgramViewed;
    else if (opened->contentType() != ProgramModel::ContentTypeUser) event = &EventName::communityProgramViewed;
    QVariantMap properties;
    const std::optional<QString> key = Analytics::word(&PropertyKey::programId);
    // A missing key word or identifier only leaves the property out; the event is still sent.
    if (key && opened->identifier()) properties.insert(*key, *opened->identifier());
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(event), properties);
    // The record travels as the segue's sender, and prepareForSegue() takes it out again for the
    // program screen.
    performSegue(canvasSegue, QVariant::fromValue(opened));
}

// --- More ---

void ProgramDetailsViewController::moreButtonTapped(QObject* sender) {
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(QString(), QString(), UIAlertController::Style::ActionSheet);
    QPointer<ProgramDetailsViewController> self(this);
    // Asked once while the sheet is built, so "Edit Program" and "Delete Program" appear together
    // or not at all. "Copy Program" is there for every kind of program.
    const bool own = isOwnProgram();
    if (own)
        sheet->addAction(sheetAction(QStringLiteral("Edit Program"), UIAlertAction::Style::Default, [self] {
            if (self) self->performSegue(editProgramSegue);
        }));
    sheet->addAction(sheetAction(QStringLiteral("Copy Program"), UIAlertAction::Style::Default, [self] {
        if (self) self->makeCopyPressed(nullptr);
    }));
    if (own)
        sheet->addAction(sheetAction(QStringLiteral("Delete Program"), UIAlertAction::Style::Destructive, [self, sender] {
            // Does not delete yet: a second sheet asks for confirmation first.
            if (self) self->confirmDelete(sender);
        }));
    sheet->addAction(sheetAction(QStringLiteral("Cancel"), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, sender, true);
}

void ProgramDetailsViewController::editButtonTapped(QObject*) { performSegue(editProgramSegue); }

void ProgramDetailsViewController::makeCopyPressed(QObject*) {
    // Unlike the copy made from the public prompt, this one is not opened: the screen stays on the
    // source and a toast tells that the copy is there.
    const ProgramModelPtr source = program();
    if (!source) return;
    QPointer<ProgramDetailsViewController> self(this);
    showRenameDialogWithTitle(*this, QString(), localizedFormat(QStringLiteral("Copy of %@"), {source->title().value_or(QString())}),
                              [self, source](const QString& name) {
                                  if (!self) return;
                                  // The copy itself is not needed. The source is held by the
                                  // callbacks, because the event reports its identifier and the
                                  // toast shows its canvas icon.
                                  self->copyThen(name, [self, source](const ProgramModelPtr&) {
                                      if (!self) return;
                                      QVariantMap properties;
                                      const std::optional<QString> from = Analytics::word(&PropertyKey::from);
                                      const std::optional<QString> details = Analytics::word(&PropertyValue::programDetails);
                                      if (from && details) properties.insert(*from, *details);
                                      const std::optional<QString> programId = Analytics::word(&PropertyKey::programId);
                                      if (programId && source->identifier()) properties.insert(*programId, *source->identifier());
                                      AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::programDuplicated), properties);
                                      showToast(*self, localized(QStringLiteral("Copied to My Programs")),
                                                ProgramIcons::canvasIcon(*source).rendered());
                                  });
                              });
}

// Shared by both ways of copying; what differs comes in `done`, which runs only after the copy has
// succeeded. A failure is shown as an error and `done` is not called.
void ProgramDetailsViewController::copyThen(const QString& name, std::function<void(const ProgramModelPtr& copy)> done) {
    startActivityWithText(*this, localized(QStringLiteral("Copying Program...")));
    Futures::handleToEnd(
        ContentManager::sharedInstance().duplicateProgram(program(), name), this,
        [this, done](const ProgramModelPtr& copy) {
            // The progress display goes first, so that `done` can show a toast or open the program
            // screen without it.
            stopActivity(*this);
            done(copy);
        },
        [this](const Error& error) { showError(*this, error); });
}

// --- Delete ---

void ProgramDetailsViewController::confirmDelete(QObject* sender) {
    // Only the destructive action of this sheet reaches deleteProgram().
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(
        localized(QStringLiteral("Delete")), localized(QStringLiteral("Are you sure you want to delete this program?")),
        UIAlertController::Style::ActionSheet);
    QPointer<ProgramDetailsViewController> self(this);
    sheet->addAction(sheetAction(QStringLiteral("Delete Program"), UIAlertAction::Style::Destructive, [self] {
        if (self) self->deleteProgram();
    }));
    sheet->addAction(sheetAction(QStringLiteral("Cancel"), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, sender, true);
}

void ProgramDetailsViewController::deleteProgram() {
    const ProgramModelPtr doomed = program();
    if (!doomed) return;
    // Identifier and title are read before the deletion, because the event needs them afterwards,
    // when the record may no longer be readable.
    const std::optional<QString> identifier = doomed->identifier();
    const std::optional<QString> title = doomed->title();
    startActivityWithText(*this, localized(QStringLiteral("Deleting Program...")));
    Futures::handleToEnd(
        ContentManager::sharedInstance().deleteProgram(doomed), this,
        [this, identifier, title] {
            stopActivity(*this);
            QVariantMap properties;
            if (const auto key = Analytics::word(&PropertyKey::programId); key && identifier) properties.insert(*key, *identifier);
            if (const auto key = Analytics::word(&PropertyKey::programTitle); key && title) properties.insert(*key, *title);
            AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::programDeleted), properties);
            // The screen is left only after a successful deletion; on an error it stays with its
            // program.
            leaveAfterDelete();
        },
        [this](const Error& error) { showError(*this, error); });
}

// Popped from the stack it was pushed on; the first screen of a stack of its own closes the stack.
void ProgramDetailsViewController::leaveAfterDelete() {
    UINavigationController* stack = navigationController();
    // The first screen of a stack has nothing beneath it to return to, so it is closed through its
    // presenter, as is a screen without a stack. With no presenter either, nothing happens.
    if (stack && stack->viewControllers().value(0) != this) stack->popViewController(true);
    else if (ViewController* presenter = presentingViewController()) presenter->dismiss(true);
}

// --- Others ---

void ProgramDetailsViewController::dismissTapped(QObject*) {
    // The media presenter is dismissed before the screen that it belongs to is closed.
    dismissMediaPresenter();
    if (ViewController* presenter = presentingViewController()) presenter->dismiss(true);
}

void ProgramDetailsViewController::robotAreaTapped() { performSegue(supportedRobotsSegue); }

void ProgramDetailsViewController::editProgramControllerDidUpdateProgram(EditProgramViewController*, const ProgramModelPtr& saved) {
    // The editor worked on a copy, so the saved program has to take the place of the one shown
    // here. This comes before the pop, so the screen already holds the new program when it is
    // uncovered.
    setProgram(saved);
    if (UINavigationController* stack = navigationController()) stack->popViewController(true);
    updateFooterView();
}

void ProgramDetailsViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    // The base class prepares first; the two destinations below are then set up on top of that,
    // and other segues need nothing more here.
    ContentDetailsViewController::prepareForSegue(segue, sender);
    if (auto* canvas = qobject_cast<CanvasContainerViewController*>(segue.destination())) {
        // The program screen rises from the bottom over everything, as high as the window.
        canvasTransitioningDelegate_ = std::make_unique<DrawerTransitioningDelegate>(DrawerType::Bottom, -1, false);
        canvas->setModalPresentationStyle(PresentationStyle::Custom);
        // The screen is given a plain pointer while this class owns the delegate. It is therefore
        // a member and not a local, which would be gone before the presentation had used it.
        canvas->setTransitioningDelegate(canvasTransitioningDelegate_.get());
        // A sender that carries no program leaves the program screen without one; loadProgram()
        // sends one each time.
        if (sender.canConvert<ProgramModelPtr>()) canvas->setupWithProgram(sender.value<ProgramModelPtr>(), 0);
        return;
    }
    if (auto* editor = qobject_cast<EditProgramViewController*>(segue.destination())) {
        editor->setDelegate(this);
        // The editor gets a copy, so unsaved changes to its fields do not show up here. The result
        // comes back through editProgramControllerDidUpdateProgram(), for which the delegate is
        // set above.
        if (const ProgramModelPtr shown = program()) editor->setProgram(shallowProgramCopy(*shown));
        editor->setSource(EditProgramViewController::FromDetails);
    }
}

// Makes the screen and its segues known under the identifiers that performSegue() uses above. The
// factories run only when a scene is asked for, not during registration.
void ProgramDetailsViewController::registerScenes(SceneRegistry& registry) {
    registry.registerScene(storyboardName, sceneIdentifier, [] { return new ProgramDetailsViewController; });
    registry.addSegue(storyboardName, sceneIdentifier,
                      SegueTemplate::push(editProgramSegue, EditProgramViewController::sceneIdentifier, EditProgramViewController::storyboardName));
    registry.addSegue(storyboardName, sceneIdentifier,
                      SegueTemplate::modal(supportedRobotsSegue, SupportedRobotsViewController::sceneIdentifier, std::nullopt,
                                           Storyboard::activitiesName));
    // Presented by the registry as prepared below: a bottom drawer.
    registry.addSegue(storyboardName, sceneIdentifier,
                      SegueTemplate::custom(canvasSegue, CanvasContainerViewController::sceneIdentifier, {},
                                            CanvasContainerViewController::storyboardName));
    // The main drawer that content lists, deep links and the home page open a program's details in.
    registry.registerScene(Storyboard::mainName, ContentCollectionViewController::programDetailsScene, [] {
        // Openers of this scene get the drawer with the details screen as its first screen. The
        // screen is made here without a program, which has to be handed to it afterwards.
        return new DrawerNavigationController(SceneRegistry::shared().instantiate(storyboardName, sceneIdentifier));
    });
}

}  // namespace kuldar
