#pragma once

namespace kuldar {

class MessageModel;

// Which loaded announcement the main screens show: a signed-in user the newest one every time,
// a guest only one with an identifier not yet marked viewed on this device.
class AnnouncementRule {
public:
    static bool shouldShow(const MessageModel& first, bool loggedIn);
};

}  // namespace kuldar
