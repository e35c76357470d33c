#pragma once

#include <memory>

namespace kuldar {

class MessageModel;
class ShareMenu;

// What the announcements list tells the screen that shows it; every call may be left out.
class ProfileMessageCollectionViewDelegate {
public:
    virtual ~ProfileMessageCollectionViewDelegate() = default;
    virtual void didFinishLoadingMessages() {}
    // The load failed: the list keeps what it showed.
    virtual void didFailLoadingMessages() {}
    // A share of an announcement, to be presented.
    virtual void showShareController(const std::shared_ptr<const ShareMenu>& /*menu*/) {}
    virtual void deleteMessage(const std::shared_ptr<MessageModel>& /*message*/) {}
};

// The profile screen: told first whenever a load starts.
class ProfileDataSourceDelegate : public ProfileMessageCollectionViewDelegate {
public:
    virtual void shouldReloadMessages() = 0;
};

}  // namespace kuldar
