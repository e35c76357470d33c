// The application's loaders behind the deep-link importer.
#include "app/content/ActivityManager.h"
#include "app/content/records/ContentModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/programs/deeplink/DeepLinkImporter.h"
#include "app/foundation/config/ConfigManager.h"

namespace kuldar {

namespace {

// A program opens its details; a reply without a program (a media post) has nothing to open.
DeepLinkTarget programTarget(const ContentModelPtr& content) {
    if (auto program = std::dynamic_pointer_cast<ProgramModel>(content))
        return {DeepLinkTarget::Kind::Program, QVariant::fromValue(program), {}};
    return {DeepLinkTarget::Kind::Other, {}, {}};
}

// The user's started activity when there is one, else the public activity.
DeepLinkTarget activityTarget(const ActivityManager::ActivityDetails& details) {
    if (details.challenge) return {DeepLinkTarget::Kind::Challenge, QVariant::fromValue(details.challenge), {}};
    return {DeepLinkTarget::Kind::Activity, QVariant::fromValue(details.activity), {}};
}

}  // namespace

DeepLinkImporter::Services DeepLinkImporter::applicationServices() {
    Services services;
    services.loadProgram = [](const QString& identifier) {
        return ContentModel::loadContentDetailsForId(identifier).then(programTarget);
    };
    services.loadActivity = [](const QString& identifier) {
        return ActivityManager::sharedInstance().loadActivityDetailsForId(identifier).then(activityTarget);
    };
    services.deepLinkHost = [] { return ConfigManager::sharedInstance().webSites().deepLinkHost; };
    return services;
}

}  // namespace kuldar
