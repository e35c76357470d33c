#pragma once

#include "firmware/app/ContentPackClient.h"

#include <memory>

namespace kuldar {

class CMSContentLoader;

// The firmware check's view of the content-pack service, answered by the loader: a lookup that
// fails (no service configured, no network, no such pack, an unreadable document) answers none,
// so the bundled firmware decides. Answers come as main-queue tasks; none come once the client
// is destroyed.
class FirmwareContentPackClient : public firmware::ContentPackClient {
public:
    explicit FirmwareContentPackClient(CMSContentLoader& loader) : loader_(loader) {}

    void getHostedVersion(const std::string& product, const std::string& contentPack, VersionAnswer answer) override;
    void getFileUrl(const std::string& product, const std::string& contentPack, const std::string& version,
                    FileAddressesAnswer answer) override;

private:
    CMSContentLoader& loader_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace kuldar
