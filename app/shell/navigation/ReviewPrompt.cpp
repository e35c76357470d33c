/*
 * Runs the life of one review bar: it is made, slid in, answered, slid out and deleted, after
 * which the review is recorded as done. The bar reports its two buttons here through the delegate
 * methods, and each button opens an alert over the screen. The callbacks of those alerts send the
 * answer to analytics and normally end in dismiss. The pointer to the bar and the closing flag
 * hold the state: no bar means show may make one, and a set flag means the bar is already on its
 * way out.
 */
#include "app/shell/navigation/ReviewPrompt.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/Animator.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UrlOpener.h"
#include "app/platform/ViewController.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/screens/MainScreenServices.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ReviewView.h"
#include "app/ui/alerts/ViewControllerHud.h"

#include <QUrlQuery>

namespace kuldar {

namespace {

constexpr double slideDuration = 0.5;

// The event is picked by a pointer to a member of EventName, so one function serves both offers.
// The yes or no property goes in only when its key and its value are both known; the event is sent
// either way, if need be with no properties.
void trackResponse(std::optional<QString> EventName::*event, bool accepted) {
    QVariantMap properties;
    const std::optional<QString> key = Analytics::word(&PropertyKey::response);
    const std::optional<QString> value = Analytics::word(accepted ? &PropertyValue::yes : &PropertyValue::no);
    if (key && value) properties.insert(*key, *value);
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(event), properties);
}

}  // namespace

ReviewPrompt::ReviewPrompt(ViewController& screen, QWidget* host, Place place)
    : QObject(&screen), screen_(screen), host_(host), place_(std::move(place)) {}

// The place moved down by its own height: a place at (0, 600) that is 80 high gives (0, 680). Both
// slides use this point, so the bar leaves to where it came from.
QPoint ReviewPrompt::hiddenPosition() const {
    const QRect place = place_();
    return place.topLeft() + QPoint(0, place.height());
}

void ReviewPrompt::show() {
    // A bar that is still sliding out counts as shown too, so a call during that half second does
    // nothing.
    if (view_) return;
    view_ = ReviewView::loadFromNib(host_);
    view_->setDelegate(this);
    // The bar gets its full size at the hidden position before it is made visible, so the
    // animation has only the position to change.
    view_->setGeometry(QRect(hiddenPosition(), place_().size()));
    view_->show();
    view_->raise();
    Animator::animate(AnimationOptions{slideDuration}, {{view_.data(), "pos", place_().topLeft()}});
}

void ReviewPrompt::dismiss() {
    // The flag keeps a second call during the slide from starting another animation and recording
    // the review twice.
    if (!view_ || closing_) return;
    closing_ = true;
    // The completion runs after the slide, when the prompt may already be gone, so it checks this
    // guarded pointer before it touches any member.
    QPointer<ReviewPrompt> self(this);
    Animator::animate(AnimationOptions{slideDuration}, {{view_.data(), "pos", hiddenPosition()}}, [self] {
        if (!self || !self->view_) return;
        self->view_->deleteLater();
        // Cleared at once although the bar itself is deleted later, so that show can make a new
        // bar straight away.
        self->view_ = nullptr;
        self->closing_ = false;
        MainScreenServices::shared().appReviewCompleted();
    });
}

void ReviewPrompt::layout() {
    // A bar on its way out is left alone, since putting it back in its place would work against
    // the slide.
    if (!view_ || closing_) return;
    view_->setGeometry(place_());
}

void ReviewPrompt::reviewViewAcceptTapped() {
    // The alert can outlive the prompt. The store page and the analytics event do not need the
    // prompt and go ahead without it; only closing the bar does.
    QPointer<ReviewPrompt> self(this);
    auto yes = AlertAction::actionWithTitle(localized(QStringLiteral("Yes!")), AlertAction::Default, [self] {
        if (const std::optional<QString> store = ConfigManager::sharedInstance().itunesURLString())
            UrlOpener::shared().open(QUrl(*store));
        trackResponse(&EventName::promptReviewAppStoreAccepted, true);
        if (self) self->dismiss();
    });
    auto no = AlertAction::actionWithTitle(localized(QStringLiteral("No Thanks")), AlertAction::Cancel, [self] {
        trackResponse(&EventName::promptReviewAppStoreAccepted, false);
        if (self) self->dismiss();
    });
    GenericAlertViewController::genericAlertControllerWithTitle(localized(QStringLiteral("How about rating us on the App Store?")),
                                                                QString(), {}, yes, no)
        ->showFromViewController(&screen_, nullptr);
}

void ReviewPrompt::reviewViewDeclineTapped() {
    QPointer<ReviewPrompt> self(this);
    auto yes = AlertAction::actionWithTitle(localized(QStringLiteral("Yes")), AlertAction::Default, [self] {
        // The bar closes only if the mail could be handed over; otherwise an error shows and the
        // bar stays. The yes is recorded in both cases.
        if (self) self->openFeedbackMail();
        trackResponse(&EventName::promptReviewEmailAccepted, true);
    });
    auto no = AlertAction::actionWithTitle(localized(QStringLiteral("No Thanks")), AlertAction::Cancel, [self] {
        trackResponse(&EventName::promptReviewEmailAccepted, false);
        if (self) self->dismiss();
    });
    GenericAlertViewController::genericAlertControllerWithTitle(localized(QStringLiteral("Do you mind giving us some feedback?")),
                                                                QString(), {}, yes, no)
        ->showFromViewController(&screen_, nullptr);
}

// The desktop hands the mail to the user's own mail program, which reports nothing back: a mail
// that could be handed over counts as finished, and the prompt closes.
void ReviewPrompt::openFeedbackMail() {
    const QString address = ConfigManager::sharedInstance().webSites().supportEmail;
    QUrl mail;
    if (!address.isEmpty()) {
        mail = QUrl(QStringLiteral("mailto:") + address);
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("subject"),
                           localizedFormat(QStringLiteral("%@ Feedback"), {localized(QStringLiteral("Kuldar Quev"))}));
        mail.setQuery(query);
    }
    // Without an address the URL stays empty and therefore invalid, so nothing is opened and the
    // error below is shown.
    if (mail.isValid() && !address.isEmpty() && UrlOpener::shared().open(mail)) {
        dismiss();
        return;
    }
    showError(screen_, std::nullopt,
              localized(QStringLiteral("No email account.")) + QLatin1Char('\n') +
                  localized(QStringLiteral("Go to Mail Settings and configure.")));
}

}  // namespace kuldar
