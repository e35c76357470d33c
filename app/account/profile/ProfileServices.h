#pragma once

namespace kuldar {

class AccountManager;
class ConfigManager;
class MessageManager;
class ServerManager;

// The managers the profile screen, its announcements list and the publishing permission check
// work with: the shared ones in the application, a test's own over its fake service.
struct ProfileServices {
    AccountManager* accounts = nullptr;
    MessageManager* messages = nullptr;
    ConfigManager* config = nullptr;
    ServerManager* server = nullptr;

    static ProfileServices shared();
};

}  // namespace kuldar
