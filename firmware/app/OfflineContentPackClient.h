#pragma once

#include "firmware/app/ContentPackClient.h"

namespace kuldar::firmware {

// The content-pack service as seen without one: no question is answered, so the bundled
// firmware decides every check. The application uses it until the content subsystem's client
// answers behind ContentPackClient.
class OfflineContentPackClient : public ContentPackClient {
public:
    void getHostedVersion(const std::string& product, const std::string& contentPack, VersionAnswer answer) override;
    void getFileUrl(const std::string& product, const std::string& contentPack, const std::string& version,
                    FileAddressesAnswer answer) override;
};

}  // namespace kuldar::firmware
