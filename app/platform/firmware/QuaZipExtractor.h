#pragma once

#include "firmware/app/ZipExtractor.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;
class QuaZip;

namespace kuldar {

// The firmware check's ZIP extractor, over QuaZip. Archives come from the network, so every
// entry is checked before anything is written: an absolute name, a ".." part, a link, an
// encrypted or damaged entry, more entries or more unpacked bytes than allowed refuse the whole
// archive, and whatever was already written of it is removed again. Entries unpack below the
// folder under their own relative names; files keep no permissions of the archive.
class QuaZipExtractor : public firmware::ZipExtractor {
public:
    static constexpr qint64 defaultLargestTotal = 64 * 1024 * 1024;
    static constexpr int defaultMostEntries = 256;

    explicit QuaZipExtractor(qint64 largestTotal = defaultLargestTotal, int mostEntries = defaultMostEntries)
        : largestTotal_(largestTotal), mostEntries_(mostEntries) {}

    std::optional<std::vector<std::filesystem::path>> extract(const std::filesystem::path& archive,
                                                              const std::filesystem::path& folder) override;
    // The same, for an archive held by `device` (named `name` in the log).
    std::optional<std::vector<std::filesystem::path>> extract(QIODevice& device, const QString& name,
                                                              const std::filesystem::path& folder);

private:
    std::optional<std::vector<std::filesystem::path>> extract(QuaZip& zip, const QString& name, const std::filesystem::path& folder);

    qint64 largestTotal_;
    int mostEntries_;
    // One buffer for every chunk of every entry of every archive, made at the first read.
    QByteArray chunk_;
};

}  // namespace kuldar
