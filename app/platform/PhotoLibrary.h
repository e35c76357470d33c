#pragma once

#include "app/platform/PhotoAsset.h"
#include "app/platform/PhotoFetchResult.h"

#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace kuldar {

class PhotoLibraryChangeObserver;

// The desktop's photo library. Linux has none, nor a way to share only some photos with an
// application, so the library is one folder the user chose (the pictures folder until then):
// its image and video files, not those of folders inside it. It is watched while the
// application runs; each change of its files, and each change of the folder, reaches the
// registered observers on the main thread.
//
// Main thread only.
class PhotoLibrary : public QObject {
    Q_OBJECT
public:
    using Remember = std::function<void(const QString& folder)>;

    // The settings key under which the shared library keeps the chosen folder.
    static inline const QString folderKey = QStringLiteral("KeyPhotoLibraryFolder");

    // A library of `folder`; `remember` keeps a newly chosen folder (the shared library stores it
    // in the user's defaults).
    explicit PhotoLibrary(const QString& folder, Remember remember = {});
    ~PhotoLibrary() override;

    // The installed library, else the application's, on the stored folder.
    static PhotoLibrary& shared();
    // Not owned; none puts the application's back.
    static void install(PhotoLibrary* library);

    QString folder() const { return folder_; }
    // Whether the folder is there to be read.
    bool hasFolder() const;
    // Changes the folder: the observers hear of it as a change that can only be shown anew.
    void setFolder(const QString& folder);

    // The folder's assets of the kinds, looked at now.
    PhotoFetchResult fetchAssets(PhotoFetchFilter filter);

    // Observers are not owned; an observer unregisters before it goes.
    void registerChangeObserver(PhotoLibraryChangeObserver* observer);
    void unregisterChangeObserver(PhotoLibraryChangeObserver* observer);

    // Lets the user choose the folder the application may see (the counterpart of choosing which
    // photos to share); a chosen folder becomes the library's.
    void presentLimitedLibraryPickerFromViewController(QWidget* presenter);

    // Looks at the folder again and tells the observers when anything changed. The watcher calls
    // it (once for a burst of file events).
    void reloadFolder();

private:
    QList<PhotoAsset> scan() const;
    void watch();
    void scheduleReload();

    QString folder_;
    Remember remember_;
    // The folder's assets at the last look, and the folder they were of.
    QList<PhotoAsset> assets_;
    QString scannedFolder_;
    QList<PhotoLibraryChangeObserver*> observers_;
    QFileSystemWatcher watcher_;
    bool reloadScheduled_ = false;
};

}  // namespace kuldar
