#include "app/account/signup/SignUpOAuthTableViewDataSource.h"

#include "app/account/AccountManager.h"
#include "app/account/signup/SignUpDataSource.h"
#include "app/analytics/Analytics.h"
#include "app/platform/StringTable.h"

namespace kuldar {

SignUpOAuthTableViewDataSource::SignUpOAuthTableViewDataSource(SignUpAccountType accountType, std::optional<bool> newsletterDefault,
                                                               QObject* parent)
    : SignUpStoryboardDataSource(parent), accountType_(accountType), subscribeToEmailUpdates_(newsletterDefault.value_or(false)) {}

SignUpOAuthTableViewDataSource::SignUpOAuthTableViewDataSource(SignUpAccountType accountType, QObject* parent)
    : SignUpOAuthTableViewDataSource(accountType, AccountManager::sharedInstance().shouldAutoCheckNewsletter(), parent) {}

QString SignUpOAuthTableViewDataSource::analyticsScreenTitle() const {
    return Analytics::word(&PageName::googleSSOAboveAgeOfConsent).value_or(QString());
}

QString SignUpOAuthTableViewDataSource::headerText() const { return localized(QStringLiteral("You're Almost Done")); }

// Nothing to check: the newsletter choice goes to the owner at once.
void SignUpOAuthTableViewDataSource::validateInputSuccess(const std::function<void(const QVariantMap&)>& success,
                                                          const std::function<void(const Error&)>&) {
    if (success) success({{SignUpDataSource::subscribeToEmailUpdatesKey, subscribeToEmailUpdates_}});
}

}  // namespace kuldar
