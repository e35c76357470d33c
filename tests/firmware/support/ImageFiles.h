#pragma once

#include "firmware/engine/ByteHelpers.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace firmware_updater::test {

// Files in a folder of the test's own, gone with it.
class ImageFiles {
public:
    ImageFiles()
        : folder_(std::filesystem::temp_directory_path() /
                  ("fwfront-" + std::to_string(reinterpret_cast<uintptr_t>(this))))
    {
        std::filesystem::create_directories(folder_);
    }
    ~ImageFiles() { std::filesystem::remove_all(folder_); }
    ImageFiles(const ImageFiles&) = delete;
    ImageFiles& operator=(const ImageFiles&) = delete;

    std::string write(const std::string& name, const Bytes& bytes) const
    {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    std::string folder() const { return folder_.string(); }
    std::string missing() const { return (folder_ / "missing.bin").string(); }

private:
    std::filesystem::path folder_;
};

}  // namespace firmware_updater::test
