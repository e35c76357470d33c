#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kuldar::firmware {

// What the firmware check asks of the content-pack service: the newest hosted version of a
// product's content pack, and the addresses of that version's files. Each answer comes once, on
// the main queue; none means the question could not be answered (no network, no such pack).
class ContentPackClient {
public:
    using VersionAnswer = std::function<void(std::optional<std::string> version)>;
    // The file's address under "main", its metadata file's under "metadata" when it has one, and
    // the SHA-256 of each as the service publishes it (hex) under "main.sha256" and
    // "metadata.sha256".
    using FileAddresses = std::map<std::string, std::string>;
    static inline const std::string digestSuffix = ".sha256";
    using FileAddressesAnswer = std::function<void(std::optional<FileAddresses> addresses)>;

    virtual ~ContentPackClient() = default;

    virtual void getHostedVersion(const std::string& product, const std::string& contentPack, VersionAnswer answer) = 0;
    virtual void getFileUrl(const std::string& product, const std::string& contentPack, const std::string& version,
                            FileAddressesAnswer answer) = 0;
};

}  // namespace kuldar::firmware
