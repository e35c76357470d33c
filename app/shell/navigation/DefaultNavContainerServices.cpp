#include "app/shell/navigation/DefaultNavContainerServices.h"

#include "app/account/AccountManager.h"
#include "app/content/service/ServerManager.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/screens/AppAppearance.h"

namespace kuldar {

namespace {
NavContainerServices* installed = nullptr;
}  // namespace

NavContainerServices& NavContainerServices::shared() {
    if (installed) return *installed;
    static DefaultNavContainerServices least;
    return least;
}

void NavContainerServices::install(NavContainerServices* services) { installed = services; }

std::optional<QString> DefaultNavContainerServices::currentClassName() const {
    return AccountManager::sharedInstance().currentClassName();
}

QFuture<void> DefaultNavContainerServices::logout() { return AccountManager::sharedInstance().logout(); }

// The least account manager clears the same whatever the reason.
QFuture<void> DefaultNavContainerServices::logoutByTokenExpired() { return AccountManager::sharedInstance().logoutByTokenExpired(); }

// The look is set again with the new environment, as it was at start.
void DefaultNavContainerServices::updateWithActiveConfig(const QString& configName) {
    ConfigManager& config = ConfigManager::sharedInstance();
    config.updateWithActiveConfig(configName);
    AppAppearance::configureAll(config);
}

// Its owner reports its failures; nobody waits for it.
void DefaultNavContainerServices::downloadConfig() { (void)ConfigManager::sharedInstance().downloadConfig(); }

void DefaultNavContainerServices::setupRequestManager() { ServerManager::sharedInstance().setupRequestManager(); }

}  // namespace kuldar
