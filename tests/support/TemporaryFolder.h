#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kq::test {

// A folder no other test process can share, removed with its owner. Tests run in parallel
// processes, and under the sanitizers those processes hand out the same heap addresses, so a
// name made from an address or a test name is not enough.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix = "kq-test")
        : path_(make(prefix))
    {
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    static std::filesystem::path make(const std::string& prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        }
        return pattern;
    }

    std::filesystem::path path_;
};

}  // namespace kq::test
