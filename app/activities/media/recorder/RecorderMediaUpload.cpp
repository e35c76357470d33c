/*
 * Takes a chosen photo or video through the checks and into a program. The common path loads the
 * configuration, checks the length, then splits: signed in, the content is validated and sent;
 * signed out, it is saved on the device. Either way the user is asked before existing media is
 * replaced. Sending saves a program found in the store and duplicates one that is not. The steps
 * run asynchronously and hold the asking screen weakly, and they end in succeeded, failed or
 * refused, which settle the screen and the progress.
 */
#include "app/activities/media/recorder/RecorderMediaUpload.h"

#include "app/account/AccountManager.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentManager.h"
#include "app/content/ContentNotifications.h"
#include "app/content/edits/ProgramIcons.h"
#include "app/content/records/LocalMediaInfoModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/ViewController.h"
#include "app/platform/store/ObjectStore.h"
#include "app/programs/editing/VideoLengthLimit.h"
#include "app/programs/form/UploadContentValidator.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/alerts/ApplicationToast.h"
#include "app/foundation/util/StoreHelpers.h"
#include "app/ui/kit/hud/ProgressHud.h"

#include <QUuid>

namespace kuldar {

namespace {

const QString savingMedia = QStringLiteral("Saving Media...");

bool isWellFormedUuid(const std::optional<QString>& identifier) {
    // A missing identifier gives false, and so does text that is no UUID, such as "42", since
    // fromString then returns a null QUuid.
    return identifier && !QUuid::fromString(*identifier).isNull();
}

}  // namespace

namespace {
RecorderMediaUpload::Services& installed() {
    static RecorderMediaUpload::Services services;
    return services;
}
}  // namespace

RecorderMediaUpload::RecorderMediaUpload() = default;

RecorderMediaUpload::RecorderMediaUpload(Services services) : services_(std::move(services)) {}

void RecorderMediaUpload::installServices(Services services) { installed() = std::move(services); }

RecorderMediaUpload::Services RecorderMediaUpload::services() const {
    // Filled in on a copy, so services_ keeps its gaps and services installed later are still
    // picked up. The order is the object's own, then the installed ones, then the shared ones.
    Services made = services_;
    const Services& fallback = installed();
    if (!made.accounts) made.accounts = fallback.accounts ? fallback.accounts : &AccountManager::sharedInstance();
    if (!made.config) made.config = fallback.config;
    if (!made.content) made.content = fallback.content;
    if (!made.validate) made.validate = fallback.validate;
    if (!made.config) made.config = &ConfigManager::sharedInstance();
    if (!made.content) made.content = &ContentManager::sharedInstance();
    if (!made.validate)
        made.validate = [](const std::shared_ptr<ContentModel>& content, ViewController* presenter, std::function<void(bool)> done) {
            UploadContentValidator::validateContentModel(content, presenter, nullptr, std::move(done));
        };
    return made;
}

// A new program carries an empty media record: only one that names a file counts.
bool RecorderMediaUpload::hasMedia(const ProgramModel& program) {
    const std::shared_ptr<PHAssetInfo>& chosen = program.assetInfo();
    // An asset record counts by its URL or its local id; either one is enough.
    const bool hasChosen = chosen && (!chosen->mediaUrl().isEmpty() || !chosen->localAssetId().isEmpty());
    return hasChosen || program.localMedia() || !program.media().value_or(QString()).isEmpty();
}

unsigned RecorderMediaUpload::videoLengthMinutes() const { return VideoLengthLimit::minutes(services().config->cloudConfigModel()); }

void RecorderMediaUpload::setBlocked(ViewController* asking, bool blocked) {
    if (asking) asking->setEnabled(!blocked);
}

// Shows no message: the caller has already told the user why, or the user chose to cancel.
void RecorderMediaUpload::refused(ViewController* asking) { setBlocked(asking, false); }

void RecorderMediaUpload::failed(const QPointer<ViewController>& asking, const Error& error) {
    // Progress ends before the error is shown, so a late report cannot cover the message.
    endProgress();
    setBlocked(asking, false);
    if (asking) showError(*asking, error);
    else if (Futures::isCancellation(error)) ProgressHud::dismiss();
    else ProgressHud::showError(error.message());
}

void RecorderMediaUpload::succeeded(const QPointer<ViewController>& asking, const std::optional<QString>& toast, const QImage& icon) {
    endProgress();
    if (asking) showSuccess(*asking, localized(QStringLiteral("Success!")));
    else ProgressHud::showSuccess(localized(QStringLiteral("Success!")));
    if (toast) ApplicationToast::showToast(*toast, icon);
    if (asking) asking->dismiss(true);
}

std::function<void(double)> RecorderMediaUpload::progressOn(const QPointer<ViewController>& asking) {
    // Ends the progress of an earlier upload first, as progress_ holds one at a time. Without a
    // screen the reports go nowhere.
    endProgress();
    if (!asking) return [](double) {};
    progress_.emplace(*asking, localized(savingMedia));
    return progress_->callback();
}

void RecorderMediaUpload::endProgress() {
    if (progress_) progress_->end();
    progress_.reset();
}

// --- The common path ---

void RecorderMediaUpload::validateContentAndUploadMediaWithAssetInfo(const std::shared_ptr<PHAssetInfo>& assetInfo, double seconds,
                                                                    ViewController* asking) {
    if (!program_ || !assetInfo) {
        // Nothing to attach is no success: say so and let the screen be used again.
        failed(asking, Error(QStringLiteral("VideoRecorder"), -1, localized(QStringLiteral("There is no photo or video to upload."))));
        return;
    }
    setBlocked(asking, true);
    // Read before the new media is attached anywhere, because it decides later whether to ask
    // about replacing.
    const bool hadMedia = hasMedia(*program_);
    // The new media goes on a copy for validation and for the signed-out save; program_ itself
    // stays unchanged until uploadMediaWithAssetInfo, so a refusal leaves it as it was.
    const auto copy = std::dynamic_pointer_cast<ProgramModel>(StoreHelpers::shallowCopy(*program_));
    copy->setAssetInfo(assetInfo);
    // The user may close the screen while the configuration loads, so the later steps get a
    // pointer that turns null.
    const QPointer<ViewController> screen(asking);
    getMaxVideoLength(asking).then(this, [this, assetInfo, seconds, copy, hadMedia, screen] {
        checkLength(assetInfo, seconds, copy, hadMedia, screen);
    });
}

QFuture<void> RecorderMediaUpload::getMaxVideoLength(ViewController* asking) {
    ConfigManager* config = services().config;
    if (config->cloudConfigModel()) return Futures::ready();
    const QPointer<ViewController> screen(asking);
    if (screen) startActivityWithText(*screen, localized(QStringLiteral("Loading...")));
    // A failed download is shown and then counts as handled, so the caller's next step still runs
    // and works with the default limit.
    return Futures::handleToEnd(config->downloadConfig(), this, [] {}, [screen](const Error& error) {
        if (screen) showError(*screen, error);
    });
}

void RecorderMediaUpload::checkLength(const std::shared_ptr<PHAssetInfo>& assetInfo, double seconds, const ProgramModelPtr& copy, bool hadMedia,
                                      const QPointer<ViewController>& asking) {
    const unsigned minutes = videoLengthMinutes();
    // Only a longer video is refused: with a limit of 2 minutes, 120 seconds pass and 120.5 do
    // not. A photo comes with 0 seconds and passes.
    if (seconds > double(minutes) * 60) {
        if (asking) showError(*asking, std::nullopt, VideoLengthLimit::tooLongMessage(minutes));
        refused(asking);
        return;
    }
    const Services app = services();
    if (app.accounts->isLoggedIn()) {
        app.validate(copy, asking, [this, assetInfo, copy, hadMedia, asking](bool valid) {
            // Ends the activity display that getMaxVideoLength may have started, before the upload
            // or the replace question takes over the screen.
            if (asking) stopActivity(*asking);
            if (!valid) return refused(asking);
            validated(assetInfo, copy, hadMedia, asking);
        });
        return;
    }
    // Signed out there is no validation step; the replace question is asked here, while the
    // signed-in path asks it in replaceMediaWithAssetInfo after validating.
    if (!hadMedia) return saveMedia(copy, asking);
    showReplaceAlertFromViewController(asking, [this, copy, asking](bool replace) {
        if (replace) return saveMedia(copy, asking);
        if (asking) stopActivity(*asking);
        refused(asking);
    });
}

void RecorderMediaUpload::validated(const std::shared_ptr<PHAssetInfo>& assetInfo, const ProgramModelPtr&, bool hadMedia,
                                    const QPointer<ViewController>& asking) {
    if (hadMedia) replaceMediaWithAssetInfo(assetInfo, asking);
    else uploadMediaWithAssetInfo(assetInfo, asking);
}

void RecorderMediaUpload::replaceMediaWithAssetInfo(const std::shared_ptr<PHAssetInfo>& assetInfo, ViewController* asking) {
    const QPointer<ViewController> screen(asking);
    showReplaceAlertFromViewController(asking, [this, assetInfo, screen](bool replace) {
        if (replace) uploadMediaWithAssetInfo(assetInfo, screen);
        else refused(screen);
    });
}

void RecorderMediaUpload::showReplaceAlertFromViewController(ViewController* asking, std::function<void(bool replace)> completion) {
    // Both buttons need the one completion, so they share it instead of each holding a copy of
    // what it captured.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(completion));
    auto* alert = GenericAlertViewController::genericAlertControllerWithTitle(
        localized(QStringLiteral("Replace Media?")),
        localized(QStringLiteral("There's media already attached to this program. Would you like to replace it with this one?")), {},
        AlertAction::actionWithTitle(localized(QStringLiteral("Replace")), AlertAction::Default, [shared] { (*shared)(true); }),
        AlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), AlertAction::Cancel, [shared] { (*shared)(false); }));
    alert->showFromViewController(asking, nullptr);
}

// --- Uploading ---

void RecorderMediaUpload::uploadMediaWithAssetInfo(const std::shared_ptr<PHAssetInfo>& assetInfo, ViewController* asking) {
    const QPointer<ViewController> screen(asking);
    // From here on the program itself carries the new media; the length check, validation and
    // replace question of the common path lie behind it.
    program_->setAssetInfo(assetInfo);
    // A program that belongs to a store is changed inside a write; one without a store is changed
    // directly.
    if (ObjectStore* store = program_->store()) StoreWrites::inWrite(*store, [&] { program_->setIsPublic(false); });
    else program_->setIsPublic(false);
    if (screen) showProgress(*screen, 0, localized(savingMedia));
    ObjectStore* store = services().content->store();
    const std::optional<QString> identifier = program_->identifier();
    // Stored means that the store holds a program with this identifier. Without a store or an
    // identifier the program counts as not held and is duplicated.
    const bool stored = store && identifier &&
                        !store->objects(ProgramModel::storedClass()->schema.className, QStringLiteral("identifier == %@"), {*identifier}).isEmpty();
    if (stored) saveStoredProgram(screen);
    else duplicateProgram(screen);
}

void RecorderMediaUpload::saveStoredProgram(const QPointer<ViewController>& asking) {
    // Worked out before the save starts and captured by value, so the analytics event describes
    // the media as it was sent.
    const bool video = program_->isVideo() || (program_->assetInfo() && program_->assetInfo()->isVideo());
    Futures::handleToEnd(
        services().content->saveProgram(program_, progressOn(asking), isWellFormedUuid(program_->identifier())), this,
        [this, asking, video](const ProgramModelPtr&) {
            QVariantMap properties;
            if (const std::optional<QString> type = Analytics::word(&PropertyKey::type))
                properties.insert(*type, video ? QStringLiteral("Video") : QStringLiteral("Photo"));
            AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::recordingUploaded), properties);
            succeeded(asking);
        },
        [this, asking](const Error& error) { failed(asking, error); });
}

void RecorderMediaUpload::duplicateProgram(const QPointer<ViewController>& asking) {
    // Read now, because program_ is replaced by the copy further down. It also decides the name: a
    // program titled "Cat" stays "Cat" in an activity and becomes "Copy of Cat" otherwise.
    const std::optional<QString> challengeId = program_->challengeId();
    const QString title = program_->title().value_or(QString());
    const QString name = challengeId ? title : localizedFormat(QStringLiteral("Copy of %@"), {title});
    ContentManager* content = services().content;
    Futures::handleToEnd(
        content->duplicateProgram(program_, name, true, progressOn(asking))
            .then(this,
                  [this, content, challengeId](const ProgramModelPtr& copy) -> QFuture<ProgramModelPtr> {
                      // Later work on this object then goes to the user's own copy, and listeners
                      // to the notification learn its new identifier.
                      program_ = copy;
                      NotificationCenter::defaultCenter().post(kProgramIdentifierUpdatedNotification, nullptr,
                                                               {{QStringLiteral("newIdentifier"), copy->identifier().value_or(QString())}});
                      const auto challenge =
                          challengeId && content->store() ? content->store()->objectForPrimaryKey<ChallengeModel>(*challengeId) : nullptr;
                      // Without an activity, a store or a stored challenge of that id there is
                      // nothing to attach to, and the copy alone completes the step.
                      if (!challenge) return Futures::ready(copy);
                      // The result of the save is swapped for the copy, so both branches hand on
                      // the same program. The unwrap below flattens the nested future, which makes
                      // the success handler wait for this save too.
                      return challenge->saveNewProgram(copy).then([copy](const ChallengeModel::ProgramPtr&) { return copy; });
                  })
            .unwrap(),
        this,
        [this, asking, challengeId](const ProgramModelPtr& copy) {
            const QString text =
                challengeId ? localized(QStringLiteral("Program added to Activity!")) : localized(QStringLiteral("Copied to My Programs"));
            succeeded(asking, text, ProgramIcons::canvasIcon(*copy).rendered());
        },
        [this, asking](const Error& error) { failed(asking, error); });
}

// --- Signed out ---

void RecorderMediaUpload::saveMedia(const ProgramModelPtr& copy, ViewController* asking) {
    const QPointer<ViewController> screen(asking);
    ContentManager* content = services().content;
    ProgramModelPtr stored;
    // saveLocalProgram answers in three ways: it throws when saving fails, returns null when no
    // stored program took the media, and otherwise returns the stored program.
    try {
        stored = content->saveLocalProgram(*copy);
    } catch (const Error& error) {
        return failed(screen, error);
    }
    if (!stored) return keepAsNewProgram(copy, screen);
    if (screen) stopActivity(*screen);
    succeeded(screen);
}

// No stored program took the media (an activity's or another user's program): the media would be
// lost, so the program is kept as a new one of the user's with the media.
void RecorderMediaUpload::keepAsNewProgram(const ProgramModelPtr& copy, const QPointer<ViewController>& asking) {
    // Held apart from the copy, since the handler below attaches it to the duplicate and then
    // saves that once more, this time with the media.
    const std::shared_ptr<PHAssetInfo> assetInfo = copy->assetInfo();
    const QString title = copy->title().value_or(QString());
    const QString name = copy->challengeId() ? title : localizedFormat(QStringLiteral("Copy of %@"), {title});
    ContentManager* content = services().content;
    Futures::handleToEnd(
        content->duplicateProgram(copy, name), this,
        [this, asking, assetInfo, content](const ProgramModelPtr& made) {
            made->setAssetInfo(assetInfo);
            content->saveLocalProgram(*made);
            if (asking) stopActivity(*asking);
            succeeded(asking, localized(QStringLiteral("Copied to My Programs")), ProgramIcons::canvasIcon(*made).rendered());
        },
        [this, asking](const Error& error) { failed(asking, error); });
}

}  // namespace kuldar
