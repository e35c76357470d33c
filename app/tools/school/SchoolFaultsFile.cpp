/*
 * Keeps a school's faults in step with one file, at construction and on each signal of the file
 * watcher. New text is parsed completely before the old faults are cleared, so malformed text
 * changes nothing. The constructor throws on such text, while a later reload only logs it. The
 * last applied text is remembered to tell real changes from mere signals.
 */
#include "app/tools/school/SchoolFaultsFile.h"

#include "app/platform/Error.h"
#include "app/tools/school/SchoolFaultRule.h"
#include "app/tools/school/SimulatedSchool.h"

#include <QFile>
#include <QFileInfo>

namespace kuldar {

SchoolFaultsFile::SchoolFaultsFile(const QString& path, SimulatedSchool& school, QObject* parent)
    : QObject(parent), path_(QFileInfo(path).absoluteFilePath()), school_(school) {
    QFile file(path_);
    // Only a file that exists but will not open is an error; a missing one reads as empty text.
    if (file.exists() && !file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("SimulatedSchool"), 5, QStringLiteral("The faults file %1 cannot be read.").arg(path));
    const QByteArray text = file.isOpen() ? file.readAll() : QByteArray();
    const SchoolFaultRule::Parsed parsed = SchoolFaultRule::fromFileText(text);
    if (!parsed.error.isEmpty()) throw Error(QStringLiteral("SimulatedSchool"), 6, QStringLiteral("%1: %2").arg(path, parsed.error));
    apply(text, parsed.faults);
    // Editors often write a new file in the old one's place: the folder tells of it.
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { reload(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { reload(); });
    watch();
}

void SchoolFaultsFile::watch() {
    // QFileSystemWatcher drops a file once it is removed or renamed, so reload() calls this first
    // to pick up the replacement.
    if (QFileInfo::exists(path_) && !watcher_.files().contains(path_)) watcher_.addPath(path_);
    const QString folder = QFileInfo(path_).absolutePath();
    // Watching the folder also reveals a file that did not exist at the start.
    if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
}

bool SchoolFaultsFile::reload() {
    watch();
    QFile file(path_);
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // One save may raise both signals, and other files in the folder raise them too. Applying the
    // same text again would bring back faults whose counts were already used up.
    if (text == applied_) return true;
    const SchoolFaultRule::Parsed parsed = SchoolFaultRule::fromFileText(text);
    if (!parsed.error.isEmpty()) {
        qWarning("The simulated school keeps its faults: %s: %s", qPrintable(path_), qPrintable(parsed.error));
        // The remembered text stays the one in force, so undoing a bad edit counts as no change.
        return false;
    }
    apply(text, parsed.faults);
    return true;
}

void SchoolFaultsFile::apply(const QByteArray& text, const QList<SchoolFault>& faults) {
    applied_ = text;
    // This also removes faults that were switched on by other means than the file.
    school_.clearFaults();
    for (const SchoolFault& fault : faults) school_.addFault(fault);
    qInfo("The simulated school's faults now: %lld from %s", static_cast<long long>(faults.size()), qPrintable(path_));
}

}  // namespace kuldar
