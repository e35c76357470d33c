// The details screen's actions: cancelling the started activity, a learning standard's alert,
// the steps' and the program screen's calls, the screens it opens and its registration.
#include "app/activities/detail/screen/ActivityDetailViewController.h"

#include "app/browse/details/SupportedRobotsViewController.h"
#include "app/activities/detail/screen/ActivityItemProvider.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/activities/upload/UploadScenes.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/browse/lists/ProgramDetailsScreen.h"
#include "app/content/ActivityModel.h"
#include "app/content/records/LearningStandardModel.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/popups/special/ShareMenu.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"

namespace kuldar {

// Asks before anything is deleted: the destructive choice alone leads to deleteChallenge, while
// Dismiss carries no action. The sender is passed on as the place the sheet is shown from.
void ActivityDetailViewController::didTapDeleteChallengeButtonFromSender(QObject* sender) {
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(
        localized(QStringLiteral("Cancel Activity")),
        localized(QStringLiteral("Are you sure you want to cancel this activity? Cancelling will delete your activity and progress.")),
        UIAlertController::Style::ActionSheet);
    // The sheet's action can run after this screen is gone. A QPointer turns null when its object
    // is destroyed, so the action then does nothing.
    QPointer<ActivityDetailViewController> self(this);
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Cancel Activity")), UIAlertAction::Style::Destructive,
                                                    [self](const UIAlertAction&) {
                                                        if (self) self->deleteChallenge();
                                                    }));
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Dismiss")), UIAlertAction::Style::Cancel, {}));
    showFromViewController(*sheet, *this, sender, true);
}

// Deletes the started challenge through its own model and leaves the screen once that has worked.
// Without a started challenge there is nothing to cancel, and neither the busy notice nor the
// event appears.
void ActivityDetailViewController::deleteChallenge() {
    const std::shared_ptr<ChallengeModel> started = challenge();
    if (!started) return;
    startActivityWithText(*this, localized(QStringLiteral("Cancelling Activity...")));
    QVariantMap properties;
    if (const std::optional<QString> key = Analytics::word(&PropertyKey::activityId)) properties.insert(*key, started->identifier().value_or(QString()));
    // Tracked as the request is made, before its outcome is known, so the event counts confirmed
    // cancellations and not completed ones.
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::activityCanceled), properties);
    QPointer<ActivityDetailViewController> self(this);
    // On success the busy notice is taken down while the screen still exists, and then the screen
    // dismisses itself. On failure the screen stays open with the error shown, and the challenge
    // can be cancelled again.
    Futures::handleToEnd(
        started->deleteChallenge(), this,
        [self] {
            if (!self) return;
            stopActivity(*self);
            self->dismiss(true);
        },
        [self](const Error& error) {
            if (self) showError(*self, error);
        });
}

// The notation becomes the alert's title and the description its text; either may be missing and
// is then shown as an empty string.
void ActivityDetailViewController::showLearningStandardDetails(const std::shared_ptr<LearningStandardModel>& standard) {
    if (!standard) return;
    GenericAlertViewController* alert = GenericAlertViewController::singleButtonAlertControllerWithTitle(
        standard->notation().value_or(QString()), standard->standardDescription().value_or(QString()), {},
        AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default));
    alert->showFromViewController(this, collectionView());
}

// Starts the activity for the steps and hands the caller the resulting challenge. Without an
// activity the future is ready at once and holds null, so a caller has to test the result and not
// just wait for it.
QFuture<std::shared_ptr<ChallengeModel>> ActivityDetailViewController::activityStepContainerStartChallenge() {
    if (!activity_) return Futures::ready(std::shared_ptr<ChallengeModel>());
    QPointer<ActivityDetailViewController> self(this);
    // Passing this as the context runs the continuation in this object's thread, where the screen
    // may be touched. The challenge is applied here before it is returned, so the caller's own
    // continuation finds the screen already up to date.
    return activity_->startChallenge().then(this, [self](const std::shared_ptr<ChallengeModel>& started) {
        if (self) self->applyChallenge(started);
        return started;
    });
}

void ActivityDetailViewController::activityStepContainerDidFinishStep() {
    const std::shared_ptr<ChallengeModel> started = challenge();
    // Finishing a step refreshes the progress item only when the progression reads exactly 100; at
    // 80, say, the item is left as it is.
    if (started && started->progression() == 100) collectionView()->reloadItemsAtIndexPaths({ActivityDetailsDataSource::progressItem});
}

void ActivityDetailViewController::didCreateProgram() { collectionView()->reloadSections({3}); }

void ActivityDetailViewController::robotAreaTapped() { performSegue(supportedRobotsSegue); }

// The creator card follows the window's style, but not under the program screen opened from here.
void ActivityDetailViewController::contentDetailsCreatorInterfaceStyleDidChange(ContentDetailsCreatorCell* cell) {
    // The flag is set in prepareCanvas; while it holds, the base class is not told of the change
    // and the card keeps its look.
    if (!isCanvasOpened_) ContentDetailsViewController::contentDetailsCreatorInterfaceStyleDidChange(cell);
}

// The activity as text with its preview and download links; Copy (messages) only when the
// activity has a public page to link to.
void ActivityDetailViewController::shareButtonTapped(QObject*) {
    if (!activity_) return;
    QList<ShareDestination> excluded{ShareDestination::Posting, ShareDestination::NearbyTransfer};
    // A missing public id and an empty one count alike, and both take Messaging out of the menu.
    // The list is built anew on each press, so an id gained since the last one counts.
    if (activity_->latestPublicId().value_or(QString()).isEmpty()) excluded << ShareDestination::Messaging;
    auto menu = std::make_shared<ShareMenu>(QList<std::shared_ptr<const ShareItem>>{ActivityItemProvider::initWithActivity(activity_)}, excluded);
    QVariantMap properties;
    const std::optional<QString> activityId = Analytics::word(&PropertyKey::activityId);
    const std::optional<QString> from = Analytics::word(&PropertyKey::from);
    const std::optional<QString> page = Analytics::word(&PageName::activityDetails);
    // A property goes in only when its analytics word exists; the origin needs two, its key and
    // the page name. A missing word drops that property, and the event is still sent with the
    // rest.
    if (activityId) properties.insert(*activityId, activity_->identifier().value_or(QString()));
    if (from && page) properties.insert(*from, *page);
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::shareButtonTapped), properties);
    presentShareMenu(menu);
}

// Hands the next screen its data, after the base class has done its share. Uploads and the class
// picker are told by the segue's identifier; the program screen and the program details, which two
// segues each lead to, are told by the destination's type.
void ActivityDetailViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    ContentDetailsViewController::prepareForSegue(segue, sender);
    ViewController* destination = segue.destination();
    // The program details open in their drawer.
    if (auto* drawer = qobject_cast<DrawerNavigationController*>(destination)) destination = drawer->topViewController();
    if (segue.identifier() == uploadWorkSegue) prepareUploadWork(segue);
    else if (segue.identifier() == uploadMediaSegue) prepareUploadMedia(segue);
    else if (segue.identifier() == assignActivitySegue) prepareAssignPicker(segue);
    else if (qobject_cast<CanvasContainerViewController*>(destination)) prepareCanvas(segue, sender);
    else if (auto* details = dynamic_cast<ProgramDetailsScreen*>(destination)) {
        // True for myProgramDetailsSegue, which openStoredProgramDetails performs for a program
        // found in the store; a fetched one comes through the other segue.
        details->setIsMyPrograms(segue.identifier() == myProgramDetailsSegue);
        // The sender holds the pointer type that was put into the QVariant. loadProgramDetails
        // sends a ProgramModelPtr when the content is a program and a ContentModelPtr otherwise,
        // so the narrower type is tried first.
        if (sender.canConvert<ProgramModelPtr>()) details->setContent(sender.value<ProgramModelPtr>());
        else if (sender.canConvert<ContentModelPtr>()) details->setContent(sender.value<ContentModelPtr>());
    }
}

// The program screen rises over the whole window from the bottom, without blur.
void ActivityDetailViewController::prepareCanvas(Segue& segue, const QVariant& sender) {
    auto* canvas = qobject_cast<CanvasContainerViewController*>(segue.destination());
    // The canvas is given a raw pointer, so this member has to keep the delegate alive for as long
    // as the canvas is shown. Opening the canvas again replaces it and destroys the earlier one.
    drawerTransitioningDelegate_ = std::make_unique<DrawerTransitioningDelegate>(DrawerType::Bottom, -1, false);
    canvas->setModalPresentationStyle(PresentationStyle::Custom);
    canvas->setTransitioningDelegate(drawerTransitioningDelegate_.get());
    canvas->setDelegate(this);
    isCanvasOpened_ = true;
    if (segue.identifier() == activityStepsSegue) {
        // The started challenge's own activity goes before the one this screen was opened with.
        // Before a start, activity_ is shown and no challenge identifier is passed.
        const std::shared_ptr<ChallengeModel> started = challenge();
        const ActivityModelPtr shown = started && started->activity() ? started->activity() : activity_;
        canvas->setupWithActivity(shown, this, started ? started->identifier() : std::nullopt);
        return;
    }
    // For canvasSegue the sender carries the program to open. A QVariant holding something else
    // would yield a null pointer here, so callers wrap a ProgramModelPtr and no other type.
    canvas->setupWithProgram(sender.value<ProgramModelPtr>(), 0);
}

QList<RobotModel> ActivityDetailViewController::supportedRobots() const { return robotsOf(activity_.get()); }

// Makes this screen and the ones it opens known by name. The identifiers registered here have to
// be the constants that performSegue and prepareForSegue use, or a press finds no destination or
// an unprepared one.
void ActivityDetailViewController::registerScenes(SceneRegistry& registry) {
    const QString& main = Storyboard::mainName;
    registry.registerScene(main, sceneIdentifier, [] { return new ActivityDetailViewController; });
    // Both lead to the same screen; prepareCanvas tells by the identifier whether to set it up
    // with the activity's steps or with a single program.
    for (const QString& segue : {activityStepsSegue, canvasSegue})
        registry.addSegue(main, sceneIdentifier,
                          SegueTemplate::modal(segue, CanvasContainerViewController::sceneIdentifier, std::nullopt,
                                               CanvasContainerViewController::storyboardName));
    // One destination again: the identifier is what decides setIsMyPrograms in prepareForSegue.
    for (const QString& segue : {myProgramDetailsSegue, programDetailsSegue})
        registry.addSegue(main, sceneIdentifier, SegueTemplate::modal(segue, ContentCollectionViewController::programDetailsScene, std::nullopt, main));
    UploadScenes::registerScenes(registry);
    registerWorkUploadScenes(registry);
    registerAssignSegue(registry);
    registry.addSegue(main, sceneIdentifier,
                      SegueTemplate::modal(supportedRobotsSegue, SupportedRobotsViewController::sceneIdentifier, std::nullopt,
                                           Storyboard::activitiesName));
    // Where the lists' "ActivityDetailsSegue" and the main screens' details segue lead.
    registry.registerScene(main, navigationScene,
                           [] { return new DrawerNavigationController(SceneRegistry::shared().instantiate(Storyboard::mainName, sceneIdentifier)); });
}

}  // namespace kuldar
