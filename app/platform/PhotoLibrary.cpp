/*
 * Holds a snapshot of one folder's assets and tells observers when a new look differs from it. A
 * watcher event passes through scheduleReload and the main queue to reloadFolder, which scans,
 * compares, replaces the snapshot and hands a PhotoChange to the observers; setFolder calls
 * reloadFolder directly. scannedFolder_ is updated along with assets_, so a change of folder is
 * noticed even when both folders are empty.
 */
#include "app/platform/PhotoLibrary.h"

#include "app/platform/FileDialogs.h"
#include "app/platform/PhotoChange.h"
#include "app/platform/PhotoLibraryChangeObserver.h"
#include "app/platform/StringTable.h"
#include "app/platform/UserDefaults.h"
#include "link/platform/MainQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace kuldar {

namespace {
// Takes precedence over the application's library while set. It is a plain pointer, so it has to
// be reset before the library it points to is destroyed.
PhotoLibrary* installed = nullptr;
}  // namespace

PhotoLibrary::PhotoLibrary(const QString& folder, Remember remember) : folder_(folder), remember_(std::move(remember)) {
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &PhotoLibrary::scheduleReload);
    // Watching starts before the scan, so a file added between the two still raises an event.
    watch();
    assets_ = scan();
    scannedFolder_ = folder_;
}

PhotoLibrary::~PhotoLibrary() = default;

PhotoLibrary& PhotoLibrary::shared() {
    if (installed) return *installed;
    // Its watcher needs the application: it goes with it.
    static QPointer<PhotoLibrary> library;
    // The pointer turns null when the application deletes the library, and a later call then makes
    // a new one.
    if (!library) {
        library = new PhotoLibrary(
            UserDefaults::standard().string(folderKey, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)),
            [](const QString& folder) { UserDefaults::standard().setString(folderKey, folder); });
        library->setParent(QCoreApplication::instance());
    }
    return *library;
}

void PhotoLibrary::install(PhotoLibrary* library) { installed = library; }

bool PhotoLibrary::hasFolder() const {
    const QFileInfo info(folder_);
    return !folder_.isEmpty() && info.isDir() && info.isReadable();
}

void PhotoLibrary::setFolder(const QString& folder) {
    const QString chosen = QFileInfo(folder).absoluteFilePath();
    // Compared as absolute paths, so choosing the current folder again neither stores it nor
    // notifies the observers.
    if (chosen == folder_) return;
    folder_ = chosen;
    if (remember_) remember_(folder_);
    watch();
    reloadFolder();
}

PhotoFetchResult PhotoLibrary::fetchAssets(PhotoFetchFilter filter) {
    assets_ = scan();
    scannedFolder_ = folder_;
    return PhotoFetchResult(folder_, filter, assets_);
}

void PhotoLibrary::registerChangeObserver(PhotoLibraryChangeObserver* observer) {
    if (observer && !observers_.contains(observer)) observers_.append(observer);
}

void PhotoLibrary::unregisterChangeObserver(PhotoLibraryChangeObserver* observer) { observers_.removeAll(observer); }

void PhotoLibrary::presentLimitedLibraryPickerFromViewController(QWidget* presenter) {
    QPointer<PhotoLibrary> self(this);
    FileDialogs::shared().chooseFolder(presenter, localized(QStringLiteral("Choose a Folder of Photos and Videos")), folder_,
                                       [self](const QString& folder) {
                                           // The answer may come after the library is gone, and an
                                           // empty one leaves the folder as it is.
                                           if (self && !folder.isEmpty()) self->setFolder(folder);
                                       });
}

void PhotoLibrary::reloadFolder() {
    // Clearing the flag first turns a reload still waiting in the queue into a no-op and lets
    // later events queue a new one.
    reloadScheduled_ = false;
    QList<PhotoAsset> now = scan();
    // A folder removed and made again is no longer watched.
    if (watcher_.directories().isEmpty()) watch();
    if (now == assets_ && scannedFolder_ == folder_) return;
    assets_ = std::move(now);
    scannedFolder_ = folder_;
    const PhotoChange change(folder_, assets_);
    // An observer may unregister another (or itself) while hearing of the change.
    const QList<PhotoLibraryChangeObserver*> observers = observers_;
    // An observer registered during this round is not in the copy and first hears of the next
    // change.
    for (PhotoLibraryChangeObserver* observer : observers)
        if (observers_.contains(observer)) observer->photoLibraryDidChange(change);
}

// Files in name order; folders and files of other kinds are left out.
QList<PhotoAsset> PhotoLibrary::scan() const {
    QList<PhotoAsset> assets;
    // A missing or unreadable folder counts as empty, so its loss reaches observers as the removal
    // of its assets.
    if (!hasFolder()) return assets;
    const QDir dir(folder_);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (std::optional<PhotoAsset> asset = PhotoAsset::ofFile(dir.filePath(name))) assets.append(*asset);
    return assets;
}

void PhotoLibrary::watch() {
    // The old path goes first so that only the current folder is watched. Qt warns about an empty
    // list, hence the check.
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    if (hasFolder()) watcher_.addPath(folder_);
}

// One look for a burst of events: a file being copied in changes the folder many times.
void PhotoLibrary::scheduleReload() {
    if (reloadScheduled_) return;
    reloadScheduled_ = true;
    QPointer<PhotoLibrary> self(this);
    // The reload runs later from the queue, by which time the library may be gone or a direct
    // reloadFolder() may have done the work; both are checked then.
    MainQueue::shared().post([self] {
        if (self && self->reloadScheduled_) self->reloadFolder();
    });
}

}  // namespace kuldar
