#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

namespace kuldar {

// The desktop's file dialogs where the screens ask the user for files or a folder: the document
// picker and the photo library's shared folder. Each call returns at once and reports exactly
// once. Tests install dialogs of their own.
class FileDialogs {
public:
    using FilesChosen = std::function<void(const QList<QUrl>& files)>;
    using FolderChosen = std::function<void(const QString& folder)>;

    virtual ~FileDialogs() = default;

    // Asks for one existing file of the content types (MIME types; "image/*" and "video/*" stand
    // for whole families) and reports its file link, or no link when the user cancelled. With no
    // types nothing could be chosen: that is reported as a cancellation at once.
    virtual void openFiles(QWidget* parent, const QStringList& mimeTypes, FilesChosen chosen) = 0;
    // Asks for a folder, starting at `start`, and reports its path, or an empty path when the
    // user cancelled.
    virtual void chooseFolder(QWidget* parent, const QString& title, const QString& start, FolderChosen chosen) = 0;

    // The installed dialogs, else the system's.
    static FileDialogs& shared();
    // Not owned; none puts the system's back.
    static void install(FileDialogs* dialogs);

    // The dialog's name filter for the content types: one filter holding the file name patterns
    // of all of them (a family: of every type in it), named after them; none without a pattern.
    static QString nameFilterForMimeTypes(const QStringList& mimeTypes);
};

}  // namespace kuldar
