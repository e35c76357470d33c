/*
 * Unpacks a ZIP archive below an existing folder, all or nothing. Both public overloads wrap their
 * source in a QuaZip and hand it to the private extract(), which takes the entries in archive
 * order: check the name, refuse links, make the folders, then copy the data in chunks under one
 * running total. Folders and files made on the way are noted in an Unpacked, whose destructor
 * removes them on an early return; keep(), reached only after the last check, lets them stay. The
 * chunk buffer belongs to the extractor, so two extractions must not run on it at the same time.
 */
#include "app/platform/firmware/QuaZipExtractor.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <QDebug>
#include <QLoggingCategory>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace kuldar {

namespace {

Q_LOGGING_CATEGORY(archiveLog, "kuldar.firmware.archive")

constexpr quint32 fileTypeMask = 0170000;
constexpr quint32 linkType = 0120000;
constexpr qint64 chunkSize = 64 * 1024;

// What an archive's unpacking has made so far, removed again (deepest first) unless kept.
class Unpacked {
public:
    explicit Unpacked(QString folder) : folder_(std::move(folder)) {}
    ~Unpacked() {
        if (kept_) return;
        // Files and inner folders were noted after the folders that hold them, so going backwards
        // empties a folder before its own turn.
        for (auto made = made_.crbegin(); made != made_.crend(); ++made) {
            // Removing as a file fails for a folder, which then goes to rmdir; that takes only an
            // empty one.
            if (!QFile::remove(*made)) QDir(folder_).rmdir(*made);
        }
    }

    // The absolute path of a checked relative name; the folders above it are made.
    QString place(const QString& relative, bool isFolder) {
        // For the file "a/b/c.bin" this makes "a" and "a/b" where missing and returns the full
        // path without creating the file; for a folder entry the last part is made too.
        const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QString path = folder_;
        for (qsizetype index = 0; index < parts.size(); ++index) {
            path += QLatin1Char('/') + parts[index];
            const bool last = index + 1 == parts.size();
            // Folders that were there before are not noted, so a refusal leaves them in place.
            // Where a file stands in a folder's place, mkdir fails and the empty result refuses
            // the archive.
            if ((!last || isFolder) && !QFileInfo(path).isDir()) {
                if (!QDir().mkdir(path)) return {};
                made_.append(path);
            }
        }
        return path;
    }
    void madeFile(const QString& path) {
        // An archive may name the same file twice; one note is enough to remove it.
        if (!made_.contains(path)) made_.append(path);
    }
    void keep() { kept_ = true; }

private:
    QString folder_;
    QStringList made_;
    bool kept_ = false;
};

// A relative name that stays inside the folder; none for an absolute one, one with "..", or one
// holding a NUL: the system would cut such a name short where it creates the file, and the same
// name could then not remove it when the archive is refused.
std::optional<QString> checkedName(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(u'\0'))) return std::nullopt;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral(".."))) return std::nullopt;
    // Single dots and doubled slashes vanish: "./a//b.bin" becomes "a/b.bin", while "./" leaves
    // nothing and is refused. A closing slash is lost as well, so extract() looks for it in the
    // raw name.
    QStringList kept;
    for (const QString& part : parts)
        if (part != QStringLiteral(".")) kept.append(part);
    if (kept.isEmpty()) return std::nullopt;
    return kept.join(QLatin1Char('/'));
}

// The upper 16 bits of the external attributes carry the Unix mode: 0120777 masked with 0170000
// leaves 0120000, a link.
bool isLink(const QuaZipFileInfo64& info) { return ((info.externalAttr >> 16) & fileTypeMask) == linkType || info.isSymbolicLink(); }

}  // namespace

std::optional<std::vector<std::filesystem::path>> QuaZipExtractor::extract(const std::filesystem::path& archive,
                                                                           const std::filesystem::path& folder) {
    const QString archivePath = QString::fromStdString(archive.string());
    QuaZip zip(archivePath);
    return extract(zip, archivePath, folder);
}

std::optional<std::vector<std::filesystem::path>> QuaZipExtractor::extract(QIODevice& device, const QString& name,
                                                                           const std::filesystem::path& folder) {
    QuaZip zip(&device);
    return extract(zip, name, folder);
}

std::optional<std::vector<std::filesystem::path>> QuaZipExtractor::extract(QuaZip& zip, const QString& archivePath,
                                                                           const std::filesystem::path& folder) {
    const QString folderPath = QDir::cleanPath(QString::fromStdString(folder.string()));
    if (!QFileInfo(folderPath).isDir() || !zip.open(QuaZip::mdUnzip)) {
        qCWarning(archiveLog).noquote() << "Cannot unpack" << archivePath;
        return std::nullopt;
    }
    Unpacked unpacked(folderPath);
    std::vector<std::filesystem::path> files;
    qint64 total = 0;
    int entries = 0;
    if (chunk_.size() != chunkSize) chunk_ = QByteArray(chunkSize, Qt::Uninitialized);
    // Returning its result leaves extract() without keep(), and that is what triggers the removal.
    const auto refuse = [&archivePath](const QString& why) {
        qCWarning(archiveLog).noquote() << "Refused the archive" << archivePath << "-" << why;
        return std::nullopt;
    };
    // goToNextFile() answers false at the end and on an error alike; the check after the loop
    // tells the two apart.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) return refuse(QStringLiteral("an entry cannot be read"));
        // Folder entries count too: with the default limit of 256, the 257th entry of either kind
        // refuses the archive.
        if (++entries > mostEntries_) return refuse(QStringLiteral("too many entries"));
        const std::optional<QString> name = checkedName(info.name);
        if (!name) return refuse(QStringLiteral("the entry \"%1\" would leave the folder").arg(info.name));
        if (isLink(info)) return refuse(QStringLiteral("the entry \"%1\" is a link").arg(info.name));
        const bool isFolder = info.name.endsWith(QLatin1Char('/'));
        const QString path = unpacked.place(*name, isFolder);
        if (path.isEmpty()) return refuse(QStringLiteral("no folder for \"%1\"").arg(info.name));
        if (isFolder) continue;

        QuaZipFile entry(&zip);
        // Declared after unpacked, so on a refusal the file is closed before it is removed.
        QFile out(path);
        if (!entry.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return refuse(QStringLiteral("the entry \"%1\" cannot be unpacked").arg(info.name));
        unpacked.madeFile(path);
        // Counted as unpacked, not as the entry claims: a lying header cannot pass the limit.
        while (!entry.atEnd()) {
            const qint64 read = entry.read(chunk_.data(), chunkSize);
            // The total runs across all entries. It is tested before the write, so the chunk that
            // crosses the limit never reaches the disk.
            if (read > 0) total += read;
            if (read <= 0 || total > largestTotal_ || out.write(chunk_.constData(), read) != read)
                return refuse(total > largestTotal_ ? QStringLiteral("it unpacks to too many bytes")
                                                    : QStringLiteral("the entry \"%1\" is damaged").arg(info.name));
        }
        // The checksum is compared when the entry closes, so its error can only be asked for
        // afterwards. The flush brings out write errors still hidden in the buffer.
        entry.close();
        if (entry.getZipError() != UNZ_OK || !out.flush())
            return refuse(QStringLiteral("the entry \"%1\" is damaged").arg(info.name));
        const std::filesystem::path written(path.toStdString());
        // A repeated name overwrites the earlier file and is listed once.
        if (std::find(files.begin(), files.end(), written) == files.end()) files.push_back(written);
    }
    if (zip.getZipError() != UNZ_OK) return refuse(QStringLiteral("the archive is damaged"));
    unpacked.keep();
    return files;
}

}  // namespace kuldar
