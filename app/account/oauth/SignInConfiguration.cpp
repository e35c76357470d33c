/*
 * Builds the sign-in's addresses from one entry of the configurations list, with a default for
 * each Google address. active() finds the entry by the current model's environment name and leaves
 * the reading to fromEntry().
 */
#include "app/account/oauth/SignInConfiguration.h"

#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/config/ConfigurationsList.h"

namespace kuldar {

namespace {
const QUrl googlesAuthorizationUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth"));
const QUrl googlesTokenUrl(QStringLiteral("https://oauth2.googleapis.com/token"));

QUrl urlOr(const QJsonObject& entry, const char* key, const QUrl& fallback) {
    // A missing key and a value that is no string both read as empty, so both end in the fallback.
    const QString text = entry.value(QLatin1String(key)).toString();
    return text.isEmpty() ? fallback : QUrl(text);
}
}  // namespace

SignInConfiguration SignInConfiguration::fromEntry(const QJsonObject& entry) {
    return {urlOr(entry, "googleAuthorizationURL", googlesAuthorizationUrl), urlOr(entry, "googleTokenURL", googlesTokenUrl),
            entry.value(QLatin1String("cleverFamilyHost")).toString()};
}

SignInConfiguration SignInConfiguration::active() {
    const std::optional<ConfigModel>& model = ConfigManager::sharedInstance().configModel();
    // Without a model an empty object goes in, which yields the two default addresses and an empty
    // Clever host.
    return fromEntry(model ? ConfigurationsList::loadInstalled().entry(model->environmentName) : QJsonObject());
}

}  // namespace kuldar
