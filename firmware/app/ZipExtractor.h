#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace kuldar::firmware {

// Unpacks a ZIP archive into a folder. Nothing is ever written outside that folder: an archive
// with an entry that would leave it (an absolute name, a ".." part, a link) or that unpacks to
// more than the extractor allows is refused whole.
class ZipExtractor {
public:
    virtual ~ZipExtractor() = default;

    // The files written, in the archive's order; none when the archive is refused or cannot be
    // read, in which case nothing of it stays in the folder.
    virtual std::optional<std::vector<std::filesystem::path>> extract(const std::filesystem::path& archive,
                                                                      const std::filesystem::path& folder) = 0;
};

}  // namespace kuldar::firmware
