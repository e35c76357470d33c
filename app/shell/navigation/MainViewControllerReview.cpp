// The review prompt: the bar over the tab bar, the rating and feedback offers, the feedback mail.
#include "app/shell/navigation/MainViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/Animator.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UrlOpener.h"
#include "app/shell/config/ConfigManager.h"
#include "app/shell/navigation/MainScreenServices.h"
#include "app/shell/ui/AlertAction.h"
#include "app/shell/ui/GenericAlertViewController.h"
#include "app/shell/ui/ReviewView.h"
#include "app/shell/ui/ViewControllerHud.h"

#include <QUrlQuery>

namespace kuldar {

namespace {
constexpr double slideDuration = 0.5;

// The event is named by a pointer to its EventName member and looked up here. The answer is
// attached only when both its key and its value have a word; if either is missing, the event is
// still tracked, with empty properties.
void trackResponse(std::optional<QString> EventName::*event, bool accepted) {
    QVariantMap properties;
    const std::optional<QString> key = Analytics::word(&PropertyKey::response);
    const std::optional<QString> value = Analytics::word(accepted ? &PropertyValue::yes : &PropertyValue::no);
    if (key && value) properties.insert(*key, *value);
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(event), properties);
}
}  // namespace

// A call while a bar exists does nothing. That includes the closing slide, since the pointer is
// cleared only when the slide ends.
void MainViewController::showReviewPrompt() {
    if (reviewView_) return;
    reviewView_ = ReviewView::loadFromNib(tabBar_);
    reviewView_->setDelegate(this);
    layoutTabBar();
    // The bar starts one tab bar height below its resting place and slides up. With a tab bar 50
    // high it moves from y 50 to y 0, and dismissReviewPrompt runs the same path backwards.
    reviewView_->move(0, tabBar_->height());
    reviewView_->show();
    reviewView_->raise();
    Animator::animate(AnimationOptions{slideDuration}, {{reviewView_, "pos", QPoint(0, 0)}});
}

void MainViewController::dismissReviewPrompt() {
    // The flag covers the time of the slide, when the view still exists but is already leaving.
    // Without it a second call would start another slide and report completion twice.
    if (!reviewView_ || reviewClosing_) return;
    reviewClosing_ = true;
    QPointer<MainViewController> self(this);
    Animator::animate(AnimationOptions{slideDuration}, {{reviewView_, "pos", QPoint(0, tabBar_->height())}}, [self] {
        // The screen may be destroyed while the slide runs, so it is checked before any member is
        // touched.
        if (!self || !self->reviewView_) return;
        self->reviewView_->deleteLater();
        self->reviewView_ = nullptr;
        self->reviewClosing_ = false;
        // Completion is reported once the bar is gone, whichever answer led here.
        MainScreenServices::shared().appReviewCompleted();
    });
}

// Only the size follows the tab bar. The position is left alone, because a slide may be moving it.
void MainViewController::layoutTabBar() {
    if (!reviewView_) return;
    reviewView_->resize(tabBar_->width(), tabBar_->height());
}

// Offers a store rating. Both answers track the same event, told apart by yes or no, and both
// close the prompt. The actions hold the screen weakly, as they run later, when the alert is
// answered.
void MainViewController::reviewViewAcceptTapped() {
    QPointer<MainViewController> self(this);
    auto yes = AlertAction::actionWithTitle(localized(QStringLiteral("Yes!")), AlertAction::Default, [self] {
        // Without a configured store address nothing opens, but the acceptance is still tracked
        // and the prompt still closes.
        if (const std::optional<QString> store = ConfigManager::sharedInstance().itunesURLString())
            UrlOpener::shared().open(QUrl(*store));
        trackResponse(&EventName::promptReviewAppStoreAccepted, true);
        if (self) self->dismissReviewPrompt();
    });
    auto no = AlertAction::actionWithTitle(localized(QStringLiteral("No Thanks")), AlertAction::Cancel, [self] {
        trackResponse(&EventName::promptReviewAppStoreAccepted, false);
        if (self) self->dismissReviewPrompt();
    });
    GenericAlertViewController::genericAlertControllerWithTitle(localized(QStringLiteral("How about rating us on the App Store?")),
                                                                QString(), {}, yes, no)
        ->showFromViewController(this, nullptr);
}

// Offers to send feedback instead. "No Thanks" closes the prompt directly, while "Yes" leaves that
// to openFeedbackMail, so the bar stays up when the mail can't be handed over.
void MainViewController::reviewViewDeclineTapped() {
    QPointer<MainViewController> self(this);
    auto yes = AlertAction::actionWithTitle(localized(QStringLiteral("Yes")), AlertAction::Default, [self] {
        if (self) self->openFeedbackMail();
        trackResponse(&EventName::promptReviewEmailAccepted, true);
    });
    auto no = AlertAction::actionWithTitle(localized(QStringLiteral("No Thanks")), AlertAction::Cancel, [self] {
        trackResponse(&EventName::promptReviewEmailAccepted, false);
        if (self) self->dismissReviewPrompt();
    });
    GenericAlertViewController::genericAlertControllerWithTitle(localized(QStringLiteral("Do you mind giving us some feedback?")),
                                                                QString(), {}, yes, no)
        ->showFromViewController(this, nullptr);
}

// The desktop hands the mail to the user's own mail program, which reports nothing back: a mail
// that could be handed over counts as finished, and the prompt closes.
void MainViewController::openFeedbackMail() {
    const QString address = ConfigManager::sharedInstance().webSites().supportEmail;
    QUrl mail;
    // With no support address the URL stays default-constructed, which is invalid, and the code
    // falls through to the error below.
    if (!address.isEmpty()) {
        mail = QUrl(QStringLiteral("mailto:") + address);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"),
                           localizedFormat(QStringLiteral("%@ Feedback"), {localized(QStringLiteral("Kuldar Quev"))}));
        mail.setQuery(query);
    }
    // The checks run left to right, so the opener is only asked with a valid URL and a real
    // address. Its result then decides between closing the prompt and showing the error.
    if (mail.isValid() && !address.isEmpty() && UrlOpener::shared().open(mail)) {
        dismissReviewPrompt();
        return;
    }
    // The prompt is not dismissed on this path, so the user can answer it again after setting up
    // mail.
    showError(*this, std::nullopt,
              localized(QStringLiteral("No email account.")) + QLatin1Char('\n') +
                  localized(QStringLiteral("Go to Mail Settings and configure.")));
}

}  // namespace kuldar
