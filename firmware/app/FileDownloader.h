#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace kuldar::firmware {

// Fetches a file from an address into a file of the caller's choice. The answer comes once, on
// the main queue: true only when the whole file was written to the destination. A downloader
// that is destroyed answers nothing more.
class FileDownloader {
public:
    using Answer = std::function<void(bool downloaded)>;

    virtual ~FileDownloader() = default;

    virtual void download(const std::string& address, const std::filesystem::path& destination, Answer answer) = 0;
};

}  // namespace kuldar::firmware
