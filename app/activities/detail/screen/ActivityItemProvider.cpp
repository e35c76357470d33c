/*
 * Builds the text and the subject with which an activity is shared. The factory reads both
 * addresses from the shared configuration once and stores them, so a provider keeps the addresses
 * it was made with. The message itself is put together again on each request from the activity's
 * current name and public id.
 */
#include "app/activities/detail/screen/ActivityItemProvider.h"

#include "app/content/ActivityModel.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/foundation/config/ConfigManager.h"

namespace kuldar {

ActivityItemProvider::ActivityItemProvider(std::shared_ptr<ActivityModel> activity, QString serverBase, QString productHost)
    : activity_(std::move(activity)), serverBase_(std::move(serverBase)), productHost_(std::move(productHost)) {}

std::shared_ptr<ActivityItemProvider> ActivityItemProvider::initWithActivity(std::shared_ptr<ActivityModel> activity) {
    ConfigManager& config = ConfigManager::sharedInstance();
    // With no configuration model the base stays empty, and the preview link then starts at
    // "vorins/preview/".
    const QString base = config.configModel() ? config.configModel()->serverBaseURL : QString();
    return std::make_shared<ActivityItemProvider>(std::move(activity), base, config.webSites().productHost);
}

QString ActivityItemProvider::urlString() const {
    const QString name = activity_ ? activity_->name().value_or(QString()) : QString();
    const QString publicId = activity_ ? activity_->latestPublicId().value_or(QString()) : QString();
    const QString preview = localizedFormat(QStringLiteral("%@vorins/preview/%@"), {serverBase_, publicId});
    const QString download = localizedFormat(QStringLiteral("https://%@/d/"), {productHost_});
    // The arguments fill the placeholders from left to right, so name, preview and download must
    // keep this order.
    return localizedFormat(localized(QStringLiteral("The \"%@\" Activity was shared with you: %@\n\nDownload the app at %@")),
                           {name, preview, download});
}

QString ActivityItemProvider::subjectForActivity(ShareDestination) const {
    return localizedFormat(localized(QStringLiteral("%@: An Activity was shared with you")), {QStringLiteral("Kuldar Quev")});
}

}  // namespace kuldar
