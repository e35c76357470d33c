/*
 * Decides whether a program's media may go up now and answers through a callback. The checks run
 * in order: connection, presence of media, kind of media, kind of link; the first that settles the
 * matter reports and ends the run. The answer comes at once unless the user has to be asked, in
 * which case it waits for a choice on the sheet. Network state comes from an installed monitor or,
 * without one, from the shared monitor.
 */
#include "app/programs/form/UploadContentValidator.h"

#include "app/content/records/ContentModel.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/ReachabilityMonitor.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertController.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"

#include <QPointer>

namespace kuldar {

namespace {

// The weak pointer means that a monitor deleted while installed reads as none, and the shared one
// is used again.
QPointer<ReachabilityMonitor>& playedMonitor() {
    static QPointer<ReachabilityMonitor> monitor;
    return monitor;
}

ReachabilityMonitor::Status networkStatus() {
    const QPointer<ReachabilityMonitor>& played = playedMonitor();
    return (played ? *played : ReachabilityMonitor::sharedManager()).networkReachabilityStatus();
}

void report(const UploadContentValidator::ValidationBlock& block, bool valid) {
    if (block) block(valid);
}

}  // namespace

void UploadContentValidator::setReachabilityMonitor(ReachabilityMonitor* monitor) { playedMonitor() = monitor; }

// The service on this machine (the simulated school) answers when the system reports no network.
bool UploadContentValidator::isOnline() {
    if (networkStatus() != ReachabilityMonitor::Status::NotReachable) return true;
    // The service's own word counts only without an installed monitor; an installed one that says
    // NotReachable therefore means offline, whatever the service says.
    return !playedMonitor() && ServerManager::sharedInstance().isOnline();
}

// This excludes just the WWAN status. When the system reports NotReachable but the service
// answers, the result is true here as well, so no warning is shown.
bool UploadContentValidator::isOnlineViaWiFi() { return isOnline() && networkStatus() != ReachabilityMonitor::Status::ReachableViaWWAN; }

void UploadContentValidator::validateContentModel(const std::shared_ptr<ContentModel>& content, ViewController* controller,
                                                  QObject* sender, ValidationBlock validationBlock) {
    const std::shared_ptr<PHAssetInfo> asset = content ? content->assetInfo() : nullptr;
    // This test comes first because media at an address fails offline whatever its kind. A local
    // asset with an empty address passes it even when offline.
    if (asset && !asset->mediaUrl().isEmpty() && !isOnline()) {
        showOfflineMediaErrorFromConroller(controller);
        report(validationBlock, false);
        return;
    }
    // With no asset, or neither a preview address nor a local identifier, there is nothing to
    // weigh against the link, so the answer is true.
    if (!asset || (asset->mediaPreviewUrl().isEmpty() && asset->localAssetId().isEmpty())) {
        report(validationBlock, true);
        return;
    }
    // Either the content or its asset may mark the media as a video; one of them is enough.
    const bool video = content->isVideo() || asset->isVideo();
    if (!video) {
        report(validationBlock, true);
        return;
    }
    showWifiWarningWithVideo(true, controller, sender, std::move(validationBlock));
}

void UploadContentValidator::showOfflineMediaErrorFromConroller(ViewController* controller) {
    GenericAlertViewController::singleButtonAlertControllerWithTitle(
        localized(QStringLiteral("No Internet Connection")),
        localized(QStringLiteral("You can't add media while offline. Check your connection and try again.")), {},
        AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default))
        ->showFromViewController(controller, nullptr);
}

void UploadContentValidator::showWifiWarningWithVideo(bool video, ViewController* controller, QObject* sender,
                                                      ValidationBlock validationBlock) {
    // Being offline also gives true, since there is no metered link to warn about. A local video
    // picked offline thus passes without a question.
    if (!video || !isOnline() || isOnlineViaWiFi()) {
        report(validationBlock, true);
        return;
    }
    // Without a screen to ask from, a video does not go over a metered link.
    if (!controller) {
        report(validationBlock, false);
        return;
    }
    showWifiWarningFromViewController(controller, sender, [validationBlock](const UIAlertAction& action) {
        // "Upload" carries the Destructive style, so it reports true; the test is against Cancel
        // alone.
        report(validationBlock, action.style() != UIAlertAction::Style::Cancel);
    });
}

void UploadContentValidator::showWifiWarningFromViewController(ViewController* controller, QObject* sender, ActionBlock actionBlock) {
    // Returning here leaves actionBlock uncalled, so a caller that waits for an answer must handle
    // a null controller itself, as showWifiWarningWithVideo does.
    if (!controller) return;
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(
        QString(), localized(QStringLiteral("A wi-fi connection is recommended when uploading video. Do you want to continue?")),
        UIAlertController::Style::ActionSheet);
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Upload")), UIAlertAction::Style::Destructive, actionBlock));
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), UIAlertAction::Style::Cancel, actionBlock));
    showFromViewController(*sheet, *controller, sender, true);
}

}  // namespace kuldar
