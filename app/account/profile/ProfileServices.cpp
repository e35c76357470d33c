/*
 * Bundles the addresses of the shared managers; the braces fill ProfileServices by position, so
 * their order must follow its field order.
 */
#include "app/account/profile/ProfileServices.h"

#include "app/account/AccountManager.h"
#include "app/content/messages/MessageManager.h"
#include "app/content/service/ServerManager.h"
#include "app/foundation/config/ConfigManager.h"

namespace kuldar {

ProfileServices ProfileServices::shared() {
    return {&AccountManager::sharedInstance(), &MessageManager::shared(), &ConfigManager::sharedInstance(),
            &ServerManager::sharedInstance()};
}

}  // namespace kuldar
