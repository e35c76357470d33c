#pragma once

#include "tests/app/platform/PhotoFolder.h"
#include "tests/app/ui/kit/views/WindowFixture.h"
#include "tests/support/SpinUntil.h"

#include "app/platform/Animator.h"
#include "app/platform/FileDialogs.h"
#include "app/platform/PhotoLibrary.h"

#include <QPointer>

namespace kuldar::test {

// File dialogs that answer when the test says so.
class RecordingFileDialogs : public FileDialogs {
public:
    struct FilesRequest {
        QPointer<QWidget> parent;
        QStringList mimeTypes;
        FilesChosen chosen;
    };
    struct FolderRequest {
        QPointer<QWidget> parent;
        QString start;
        FolderChosen chosen;
    };

    void openFiles(QWidget* parent, const QStringList& mimeTypes, FilesChosen chosen) override {
        files.append({parent, mimeTypes, std::move(chosen)});
    }
    void chooseFolder(QWidget* parent, const QString&, const QString& start, FolderChosen chosen) override {
        folders.append({parent, start, std::move(chosen)});
    }

    QList<FilesRequest> files;
    QList<FolderRequest> folders;
};

// Screens in a window with animations finishing at once, the photo library on a temporary folder
// and file dialogs that the test answers.
class PickersFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        library = std::make_unique<PhotoLibrary>(photos.path(), [this](const QString& folder) { remembered = folder; });
        PhotoLibrary::install(library.get());
        FileDialogs::install(&dialogs);
    }
    void TearDown() override {
        WindowFixture::TearDown();
        FileDialogs::install(nullptr);
        PhotoLibrary::install(nullptr);
        library.reset();
    }

    // Runs Qt's events and the main queue until `done`.
    void settleUntil(const std::function<bool()>& done) {
        spinUntil([&] {
            settle();
            return done();
        });
    }

    // Deletes what was let go of (screens whose presentation or stack has ended).
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    PhotoFolder photos;
    std::unique_ptr<PhotoLibrary> library;
    QString remembered;
    RecordingFileDialogs dialogs;
};

}  // namespace kuldar::test
