// Firmware archives come from the network: any bytes are unpacked or refused without crashing.
// An archive that is unpacked leaves only the files it names, all inside the folder; one that is
// refused leaves nothing behind.
#include "app/platform/firmware/QuaZipExtractor.h"
#include "fuzz/RecordsFuzz.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// One folder for the process, emptied after each archive unpacked. In memory where the system
// has a memory file system: making and removing files on a disk cost an input several times
// what the extractor's own work does.
const QString& unpackFolder() {
    // Never destroyed, so that it is still there when the process removes it at exit.
    static const QString* const folder = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        // Off rather than only unprinted: a refusal's line was formatted for every input refused.
        QLoggingCategory::setFilterRules(QStringLiteral("kuldar.firmware.archive.warning=false"));
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        const QDir parent = memory.isDir() && memory.isWritable() ? QDir(memory.filePath()) : QDir::temp();
        const QString made = parent.filePath(QStringLiteral("kq-fuzz-archive-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(made);
        std::atexit([] { QDir(unpackFolder()).removeRecursively(); });
        return new QString(made);
    }();
    return *folder;
}

// Whether the folder holds nothing, read through one directory stream kept open for the
// process: opening the folder for each input (QDir::isEmpty) allocated a 32 KiB buffer each
// time, which AddressSanitizer's quarantine served from memory never touched, so a third of an
// input went to that buffer's page faults and the allocator filling its free lists.
// Made again, the folder is another one than the stream reads: then the stream is opened anew.
// Always given the process's one folder, so its name is encoded once.
bool folderIsEmpty(const QString& folder) {
    static DIR* stream = nullptr;
    static const QByteArray path = QFile::encodeName(folder);
    struct stat made {};
    struct stat read {};
    if (stream && (stat(path.constData(), &made) != 0 || fstat(dirfd(stream), &read) != 0 || made.st_ino != read.st_ino ||
                   made.st_dev != read.st_dev)) {
        closedir(stream);
        stream = nullptr;
    }
    if (!stream) stream = opendir(path.constData());
    if (!stream) return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    rewinddir(stream);
    while (const dirent* entry = readdir(stream)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) return false;
    }
    return true;
}

// The folder itself stays: the stream above reads it. Files go by their whole path: a bare name
// beginning with ':' is taken for one of Qt's resources, so an archive's file named so stayed
// behind and the next refused archive seemed to have left it.
void emptyFolder(const QString& folder) {
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (entry.isDir() && !entry.isSymLink()) QDir(entry.filePath()).removeRecursively();
        else QFile::remove(entry.filePath());
    }
}

qsizetype filesIn(const QString& folder) {
    qsizetype count = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString& folder = unpackFolder();
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer archive(&bytes);
    // Small limits, so that an input cannot fill the disk and the limits themselves are reached.
    // One extractor for the process, as the application keeps one: it keeps its read buffer.
    static kuldar::QuaZipExtractor extractor(1024 * 1024, 16);
    static const std::string folderName = folder.toStdString();
    const auto files = extractor.extract(archive, QStringLiteral("input"), folderName);
    if (!files) {
        kuldar::fuzz::check(folderIsEmpty(folder), "a refused archive leaves nothing");
        return 0;
    }
    const QString inside = QDir(folder).canonicalPath() + QLatin1Char('/');
    for (const auto& file : *files)
        kuldar::fuzz::check(QFileInfo(QString::fromStdString(file.string())).canonicalFilePath().startsWith(inside),
                            "every file is inside the folder");
    kuldar::fuzz::check(filesIn(folder) == qsizetype(files->size()), "only the files named are written");
    emptyFolder(folder);
    return 0;
}
