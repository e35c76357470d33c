// Firmware archives come from the network: any bytes are unpacked or refused without crashing.
// An archive that is unpacked leaves only the files it names, all inside the folder; one that is
// refused leaves nothing behind.
#include "app/platform/firmware/QuaZipExtractor.h"
#include "fuzz/RecordsFuzz.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// One folder for the process, emptied after each archive unpacked. In memory where the system
// has a memory file system: making and removing files on a disk cost an input several times
// what the extractor's own work does.
const QString& unpackFolder() {
    // Never destroyed, so that it is still there when the process removes it at exit.
    static const QString* const folder = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        const QFileInfo memory(QStringLiteral("/dev/shm"));
        const QDir parent = memory.isDir() && memory.isWritable() ? QDir(memory.filePath()) : QDir::temp();
        const QString made = parent.filePath(QStringLiteral("kq-fuzz-archive-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(made);
        std::atexit([] { QDir(unpackFolder()).removeRecursively(); });
        return new QString(made);
    }();
    return *folder;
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
    kuldar::QuaZipExtractor extractor(1024 * 1024, 16);
    const auto files = extractor.extract(archive, QStringLiteral("input"), folder.toStdString());
    if (!files) {
        kuldar::fuzz::check(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                            "a refused archive leaves nothing");
        return 0;
    }
    const QString inside = QDir(folder).canonicalPath() + QLatin1Char('/');
    for (const auto& file : *files)
        kuldar::fuzz::check(QFileInfo(QString::fromStdString(file.string())).canonicalFilePath().startsWith(inside),
                            "every file is inside the folder");
    kuldar::fuzz::check(filesIn(folder) == qsizetype(files->size()), "only the files named are written");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return 0;
}
