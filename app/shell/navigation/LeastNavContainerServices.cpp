/*
 * Gives the navigation container its process-wide services and forwards sign-out, configuration
 * and request set-up to the shared managers. Callers go through shared(), so an installed object
 * replaces these answers for all of them.
 */
#include "app/shell/navigation/LeastNavContainerServices.h"

#include "app/account/AccountManager.h"
#include "app/content/service/ServerManager.h"
#include "app/shell/config/ConfigManager.h"

namespace kuldar {

namespace {
NavContainerServices* installed = nullptr;
}  // namespace

// Looks at the pointer on each call, so an install also takes effect after the fallback has been
// made. A reference taken earlier still names the former object.
NavContainerServices& NavContainerServices::shared() {
    if (installed) return *installed;
    static LeastNavContainerServices least;
    return least;
}

// Only the pointer is stored: the object must live until null or another one is installed.
void NavContainerServices::install(NavContainerServices* services) { installed = services; }

std::optional<QString> LeastNavContainerServices::currentClassName() const {
    return AccountManager::sharedInstance().currentClassName();
}

QFuture<void> LeastNavContainerServices::logout() { return AccountManager::sharedInstance().logout(); }

// The least account manager clears the same whatever the reason.
QFuture<void> LeastNavContainerServices::logoutByTokenExpired() { return AccountManager::sharedInstance().logoutByTokenExpired(); }

void LeastNavContainerServices::updateWithActiveConfig(const QString& configName) {
    ConfigManager::sharedInstance().updateWithActiveConfig(configName);
}

// Its owner reports its failures; nobody waits for it.
void LeastNavContainerServices::downloadConfig() { (void)ConfigManager::sharedInstance().downloadConfig(); }

void LeastNavContainerServices::setupRequestManager() { ServerManager::sharedInstance().setupRequestManager(); }

}  // namespace kuldar
