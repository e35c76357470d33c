#pragma once

#include "app/content/records/MessageModel.h"

#include <memory>

namespace kuldar {

// Which loaded announcement the main screens show, and what showing it records. An announcement
// shown on this device (or closed) never comes back, whoever is signed in now: the list a
// signed-in user gets holds what the service still counts as new for them, which the device may
// have shown already, to a guest or to them before a sign-in.
class AnnouncementRule {
public:
    // The newest announcement this device has not shown yet; none when every one has been (one
    // without id could never be remembered, so it is not shown).
    static std::shared_ptr<MessageModel> firstToShow(const MessageList& loaded);
    // Seen: on the service for a signed-in user, on this device for everyone.
    static void markShown(const std::shared_ptr<MessageModel>& message);
};

}  // namespace kuldar
