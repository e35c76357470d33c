/*
 * Turns byte vectors into real files and hands back their paths as strings, for code that reads
 * from a path.
 */
#pragma once

#include "firmware/engine/ByteHelpers.h"
#include "tests/support/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace firmware_updater::test {

// Files in a folder of the test's own, gone with it.
class ImageFiles {
public:
    std::string write(const std::string& name, const Bytes& bytes) const
    {
        const auto path = folder_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are flushed
        // before the path is returned; a name written twice keeps only the later bytes.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    std::string folder() const { return folder_.path().string(); }
    // Only composes the path; the file stays absent as long as no test writes "missing.bin"
    // itself.
    std::string missing() const { return (folder_ / "missing.bin").string(); }

private:
    kq::test::TemporaryFolder folder_{"fwfront"};
};

}  // namespace firmware_updater::test
