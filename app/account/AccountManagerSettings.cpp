// The per-user settings of AccountManager and the questions they answer: tutorials, the review
// prompt, one-time popups and the reset requested from outside.
#include "app/account/AccountManager.h"

#include "app/foundation/core/Profile.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/Error.h"
#include "app/platform/Futures.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/UserDefaults.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/core/ShellNotifications.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

namespace {

// Both review limits are inclusive: with 5 launches and 5 own programs the prompt may appear, with
// 4 of either it does not.
constexpr unsigned reviewLaunches = 5;
constexpr qsizetype reviewOwnPrograms = 5;

}  // namespace

// Text that is not a JSON object, an empty string included, gives null. loadSettings takes that as
// having no record and goes on to defaults.
std::shared_ptr<SettingsModel> AccountManager::storedSettings(const QString& key) const {
    const QJsonDocument stored = QJsonDocument::fromJson(defaults_.string(key).toUtf8());
    if (!stored.isObject()) return nullptr;
    return std::make_shared<SettingsModel>(SettingsModel::fromDictionary(stored.object().toVariantMap()));
}

// As JSON text, which a person can read in the settings file.
void AccountManager::storeSettings(const QString& key, const SettingsModel& settings) {
    const QJsonDocument record(QJsonObject::fromVariantMap(settings.dictionary()));
    defaults_.setString(key, QString::fromUtf8(record.toJson(QJsonDocument::Compact)));
}

// Chooses the record for the current user, so currentUser_ must already be set or cleared when
// this runs. It leaves settings_ non-null, which the other methods here rely on when they
// dereference it without a check.
void AccountManager::loadSettings() {
    const Profile* user = currentUser();
    const std::optional<QString> identifier = user ? user->identifier() : std::nullopt;
    const bool userKey = identifier && !identifier->isEmpty();
    // A user whose identifier is absent or empty shares the guest's record.
    currentUserKey_ = userKey ? *identifier + settingsKeySuffix : guestSettingsKey;
    // The previous user's record must never stand in for this one's.
    settings_.reset();
    if (defaults_.contains(currentUserKey_)) {
        settings_ = storedSettings(currentUserKey_);
        // The finished text-program tutorial moves from the user's record to a key shared by all
        // users of the device. Clearing it in the record means the move is made once.
        if (settings_ && settings_->completedTextProgramTutorial()) {
            defaults_.setBool(textProgramTutorialFinishedKey, true);
            settings_->setCompletedTextProgramTutorial(false);
            saveSettings(settings_);
        }
    } else if (userKey && defaults_.contains(guestSettingsKey)) {
        // A user's first sign-in on this device starts from what the guest did.
        settings_ = storedSettings(guestSettingsKey);
        // saveSettings writes under currentUserKey_, already the new user's key, so this makes a
        // copy and leaves the guest record alone. The two tutorials cleared here will be offered
        // to the user again.
        if (settings_) {
            settings_->setCompletedProgramTutorial(false);
            settings_->setCompletedVideoRecordTutorial(false);
            saveSettings(settings_);
        }
    }
    // Reached with nothing stored, or with a record that could not be read, which the defaults
    // then overwrite.
    if (!settings_) saveSettings(std::make_shared<SettingsModel>());
    if (userKey) {
        // The next guest starts afresh, past the first-run tutorial.
        SettingsModel guest;
        // This must come after the copy above, or the guest's progress would be lost before the
        // user received it. storeSettings is used because saveSettings would also make this guest
        // record the current settings_.
        guest.setCompletedTutorial(true);
        storeSettings(guestSettingsKey, guest);
    }
}

// Writes under currentUserKey_ and makes the given object the current one; null changes nothing.
// The work is done before the return, so the future is already finished.
QFuture<void> AccountManager::saveSettings(const std::shared_ptr<SettingsModel>& settings) {
    if (settings) {
        storeSettings(currentUserKey_, *settings);
        settings_ = settings;
    }
    return Futures::ready();
}

int AccountManager::latestRobotConnected() const { return settings_->latestRobotConnected(); }

// A class-code session is offered no tutorial. Two of the kinds ask whether another tutorial is
// running now, by tutorialState_, and the rest ask whether one was completed.
bool AccountManager::shouldStartTutorial(int kind) {
    if (currentClassCode_) return false;
    switch (kind) {
    case applicationTutorial: return !settings_->completedTutorial();
    case programTutorial: return shouldStartProgramTutorial();
    case programTutorialCanvas: return tutorialState_ == programTutorial;
    case textProgramTutorial: return !defaults_.boolValue(textProgramTutorialFinishedKey);
    case textProgramTutorialNext: return tutorialState_ == textProgramTutorial;
    case videoRecordTutorial: return !settings_->completedVideoRecordTutorial();
    default: return false;
    }
}

// The argument is ignored: tutorialState_ decides what is marked as completed. It is cleared
// first, and a state matching none of the cases saves nothing.
void AccountManager::endTutorial(int) {
    const int ended = tutorialState_;
    tutorialState_ = 0;
    switch (ended) {
    case applicationTutorial: settings_->setCompletedTutorial(true); break;
    case programTutorial: settings_->setCompletedProgramTutorial(true); break;
    case textProgramTutorial: defaults_.setBool(textProgramTutorialFinishedKey, true); break;
    case videoRecordTutorial: settings_->setCompletedVideoRecordTutorial(true); break;
    default: return;
    }
    saveSettings(settings_);
}

// Asking can change the record. A user who already has a program, say 1, is marked as having
// completed the tutorial and gets false; with 0 programs nothing is written and the answer is
// true.
bool AccountManager::shouldStartProgramTutorial() {
    if (!settings_->completedProgramTutorial() && ownProgramCount() > 0) {
        settings_->setCompletedProgramTutorial(true);
        saveSettings(settings_);
        AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::tutorialProgramShown));
    }
    return !settings_->completedProgramTutorial();
}

// A missing store or a failed query counts as 0, which keeps the program tutorial on offer and
// holds back the review prompt.
qsizetype AccountManager::ownProgramCount() {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return 0;
    try {
        return store->objects(QStringLiteral("ProgramModel"), QStringLiteral("contentType == %@"), {0}).count();
    } catch (const Error& error) {
        qWarning("The user's programs could not be counted: %s", qUtf8Printable(error.message()));
        return 0;
    }
}

// This only posts the request. Nothing is recorded until appReviewCompleted, so later calls can
// post it again. The store is queried last, once the cheaper checks have passed.
void AccountManager::shouldShowAppReview() {
    if (settings_->completedReview() || settings_->appLaunchCount() < reviewLaunches) return;
    if (ownProgramCount() < reviewOwnPrograms) return;
    NotificationCenter::defaultCenter().post(ShowAppReviewNotification);
}

void AccountManager::appReviewCompleted() {
    settings_->setCompletedReview(true);
    saveSettings(settings_);
}

// The question also records the answer: the first call returns false and marks the popup as seen,
// later ones return true. Call it only when the popup will be shown on false.
bool AccountManager::seenNoInternetPopUp() {
    if (settings_->seenNoInternetPopup()) return true;
    settings_->setSeenNoInternetPopup(true);
    saveSettings(settings_);
    return false;
}

bool AccountManager::seenQRHelpPopUp() {
    if (settings_->seenQRHelpPopup()) return true;
    settings_->setSeenQRHelpPopup(true);
    saveSettings(settings_);
    return false;
}

// The review, the aim hint and the device's text-program flag are not reset.
void AccountManager::tryReset() {
    // The request flag is cleared at the end, after the save, so one request resets once, and only
    // the record of the user current at that moment.
    if (!defaults_.boolValue(resetKey, false)) return;
    settings_->setCompletedTutorial(false);
    settings_->setSeenNoInternetPopup(false);
    settings_->setSeenQRHelpPopup(false);
    settings_->setCompletedProgramTutorial(false);
    settings_->setCompletedVideoRecordTutorial(false);
    saveSettings(settings_);
    defaults_.setBool(resetKey, false);
}

}  // namespace kuldar
