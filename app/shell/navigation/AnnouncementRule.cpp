/*
 * Picks the first loaded announcement not yet marked as viewed in the shared MessageManager, which
 * markShown updates through the same manager. The given order decides, so the list must arrive
 * newest first.
 */
#include "app/shell/navigation/AnnouncementRule.h"

#include "app/content/messages/MessageManager.h"

namespace kuldar {

std::shared_ptr<MessageModel> AnnouncementRule::firstToShow(const MessageList& loaded) {
    const MessageManager& messages = MessageManager::shared();
    for (const std::shared_ptr<MessageModel>& message : loaded) {
        // A null entry counts as one without id.
        const std::optional<QString> id = message ? message->id() : std::nullopt;
        if (id && !messages.hasMessageBeenViewed(*id)) return message;
    }
    return nullptr;
}

void AnnouncementRule::markShown(const std::shared_ptr<MessageModel>& message) {
    MessageManager& messages = MessageManager::shared();
    messages.markAsViewedWithMessage(message);
    messages.rememberOnDevice(*message);
}

}  // namespace kuldar
