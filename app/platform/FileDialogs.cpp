/*
 * Puts up Qt's file dialogs without blocking and hands the outcome to a callback. Both requests
 * configure a QFileDialog and pass it to openDialog, which folds the dialog's signals into one
 * list of paths; each request then turns that list into what its caller expects. openFiles builds
 * its name filter from the MIME database first. shared() reads the `installed` pointer on each
 * call, so an install() takes effect from the next call.
 */
#include "app/platform/FileDialogs.h"

#include "app/platform/StringTable.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QSet>

#include <memory>

namespace kuldar {

namespace {

// Shows a file dialog modal to the parent's window and reports once: the chosen paths, or none
// when the dialog closes otherwise.
void openDialog(QFileDialog* dialog, std::function<void(const QStringList&)> answered) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Both handlers share this flag on the heap because they outlive this call. It is set before
    // the answer goes out, so a `finished` that follows a selection adds no empty second report.
    auto done = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog, [answered, done](const QStringList& paths) {
        *done = true;
        answered(paths);
    });
    QObject::connect(dialog, &QFileDialog::finished, dialog, [answered, done](int) {
        if (!std::exchange(*done, true)) answered({});
    });
    dialog->open();
}

class SystemFileDialogs : public FileDialogs {
public:
    void openFiles(QWidget* parent, const QStringList& mimeTypes, FilesChosen chosen) override {
        const QString filter = nameFilterForMimeTypes(mimeTypes);
        if (filter.isEmpty()) {
            chosen({});
            return;
        }
        auto* dialog = new QFileDialog(parent ? parent->window() : nullptr, localized(QStringLiteral("Open")), QDir::homePath(), filter);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        openDialog(dialog, [chosen](const QStringList& paths) {
            QList<QUrl> files;
            for (const QString& path : paths) files.append(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
            chosen(files);
        });
    }

    void chooseFolder(QWidget* parent, const QString& title, const QString& start, FolderChosen chosen) override {
        // An empty, missing or non-folder `start` falls back to the home folder.
        auto* dialog = new QFileDialog(parent ? parent->window() : nullptr, title, QFileInfo(start).isDir() ? start : QDir::homePath());
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        // value(0) of an empty list is an empty string, which is the cancelled answer.
        openDialog(dialog, [chosen](const QStringList& paths) { chosen(paths.value(0)); });
    }
};

FileDialogs* installed = nullptr;

QStringList patternsOf(const QString& mimeType) {
    const QMimeDatabase database;
    if (mimeType.endsWith(QLatin1String("/*"))) {
        const QString family = mimeType.chopped(1);
        QStringList patterns;
        for (const QMimeType& type : database.allMimeTypes())
            if (type.name().startsWith(family)) patterns += type.globPatterns();
        return patterns;
    }
    return database.mimeTypeForName(mimeType).globPatterns();
}

QString nameOf(const QString& mimeType) {
    if (mimeType == QLatin1String("image/*")) return localized(QStringLiteral("Images"));
    if (mimeType == QLatin1String("video/*")) return localized(QStringLiteral("Videos"));
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    return type.isValid() ? type.comment() : mimeType;
}

}  // namespace

FileDialogs& FileDialogs::shared() {
    static SystemFileDialogs system;
    return installed ? *installed : system;
}

void FileDialogs::install(FileDialogs* dialogs) { installed = dialogs; }

// Types A with *.x *.y and B with *.y give "A, B (*.x *.y)". A repeated type is skipped, and so is
// one without patterns, which would otherwise be named with nothing to match.
QString FileDialogs::nameFilterForMimeTypes(const QStringList& mimeTypes) {
    QStringList names;
    QStringList patterns;
    QSet<QString> seen;
    for (const QString& mimeType : mimeTypes) {
        if (seen.contains(mimeType)) continue;
        seen.insert(mimeType);
        const QStringList own = patternsOf(mimeType);
        if (own.isEmpty()) continue;
        names.append(nameOf(mimeType));
        for (const QString& pattern : own)
            if (!patterns.contains(pattern)) patterns.append(pattern);
    }
    if (patterns.isEmpty()) return {};
    return names.join(QStringLiteral(", ")) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}  // namespace kuldar
