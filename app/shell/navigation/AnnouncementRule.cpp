#include "app/shell/navigation/AnnouncementRule.h"

#include "app/content/messages/MessageManager.h"
#include "app/content/records/MessageModel.h"

namespace kuldar {

bool AnnouncementRule::shouldShow(const MessageModel& first, bool loggedIn) {
    if (loggedIn) return true;
    const std::optional<QString> id = first.id();
    return id && !MessageManager::shared().hasMessageBeenViewed(*id);
}

}  // namespace kuldar
