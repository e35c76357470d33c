/*
 * Copies files into a folder the user chooses and reports the outcome. presentForExporting opens
 * the folder dialog and returns; the rest runs in its callback, where copyInto goes through the
 * files one by one, copyFile writes each, and staged files are deleted last. Everything the user
 * sees goes through the ExportDialogs functions, so they can be replaced without touching the
 * copying. chooseFolder and confirmReplace must be set; showSaved and showError may be empty.
 */
#include "app/ui/popups/special/FolderExportPicker.h"

#include "app/platform/ExportStaging.h"
#include "app/platform/StringFormat.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/kit/toast/ToastView.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace kuldar {

namespace {
// Long enough to reach for "Show in folder".
constexpr double savedToastSeconds = 6;
}  // namespace

ExportDialogs ExportDialogs::system() {
    ExportDialogs dialogs;
    dialogs.chooseFolder = [](QWidget* parent, std::function<void(const QString&)> chosen) {
        // The documents folder when there is one (a fresh account may have none), else home.
        QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(start).isDir()) start = QDir::homePath();
        auto* dialog = new QFileDialog(parent ? parent->window() : nullptr,
                                       Macros::trovString(QStringLiteral("Save to Folder"), QStringLiteral("Export folder dialog title")),
                                       start);
        // Nothing else holds the dialog once this function returns, so it deletes itself on
        // closing.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        // Exactly one answer: the chosen folder, or nothing when the dialog closes otherwise.
        auto answered = std::make_shared<bool>(false);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [chosen, answered](const QString& folder) {
            *answered = true;
            // The flag goes up before this call because the dialog's finished signal follows a
            // choice and must find it already answered.
            chosen(folder);
        });
        QObject::connect(dialog, &QFileDialog::finished, dialog, [chosen, answered](int) {
            // exchange returns the old flag and raises it: after a choice it was true and nothing
            // more is sent, on cancel it was false and the empty string goes out.
            if (!std::exchange(*answered, true)) chosen(QString());
        });
        // open() does not wait for the user, which is what lets presentForExporting return at
        // once.
        dialog->open();
    };
    dialogs.confirmReplace = [](QWidget* parent, const QString& fileName) {
        const QString question = formatString(
            Macros::trovString(QStringLiteral("\"%@\" already exists in this folder. Do you want to replace it?"),
                               QStringLiteral("Export replace question")),
            {fileName});
        // No is the default button, so a stray Enter keeps the existing file.
        return QMessageBox::question(parent ? parent->window() : nullptr, QString(), question,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    dialogs.showError = [](QWidget*, const QString& message) { ProgressHud::showError(message); };
    dialogs.showSaved = [](QWidget* parent, const QString& folder) {
        QWidget* window = parent ? parent->window() : nullptr;
        ToastView* toast = Toast::toastView(formatString(Macros::trovString(QStringLiteral("Saved to %@"),
                                                                            QStringLiteral("Export saved toast")),
                                                         {QDir::toNativeSeparators(folder)}));
        if (!toast || !window) return;
        toast->setAction(Macros::trovString(QStringLiteral("Show in folder"), QStringLiteral("Export saved toast button")),
                         [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
        Toast::showToast(window, toast, savedToastSeconds, ToastManager::defaultPosition());
    };
    return dialogs;
}

FolderExportPicker::FolderExportPicker(ExportDialogs dialogs) : dialogs_(std::move(dialogs)) {}

void FolderExportPicker::presentForExporting(const QList<QUrl>& urls, QWidget* presenter) {
    if (urls.isEmpty()) return;
    // The presenter may be gone by the time the user answers; the weak pointer then turns null,
    // which the system dialogs accept as no parent. The picker itself is captured plainly and must
    // outlive the dialog.
    QPointer<QWidget> parent = presenter;
    dialogs_.chooseFolder(presenter, [this, urls, parent](const QString& folder) {
        // The saved message needs at least one file in place; if all were declined or failed, it
        // does not appear.
        if (!folder.isEmpty() && !copyInto(urls, folder, parent).isEmpty() && dialogs_.showSaved)
            dialogs_.showSaved(parent, QDir(folder).absolutePath());
        // Runs after the copying, which still reads these files, and also when the user cancels,
        // so staged files do not pile up. Files outside the staging area are left alone.
        for (const QUrl& url : urls)
            if (ExportStaging::holds(url)) QFile::remove(url.toLocalFile());
    });
}

// Returns the target paths now in place. A failure does not stop the loop: with three files, one
// copied, one declined and one unreadable, the result has one path and the error names one file.
QStringList FolderExportPicker::copyInto(const QList<QUrl>& urls, const QString& folder, QWidget* parent) const {
    QStringList written;
    QStringList failed;
    const QDir into(folder);
    for (const QUrl& url : urls) {
        const QFileInfo source(url.toLocalFile());
        if (!url.isLocalFile() || !source.isFile()) {
            // A URL that is not local has no local file name, so its display form is shown
            // instead.
            failed.append(source.fileName().isEmpty() ? url.toDisplayString() : source.fileName());
            continue;
        }
        const QString target = into.filePath(source.fileName());
        // The canonical path of a missing target is empty and that of the existing source is not,
        // so a new file never matches. Without this test the user would be asked to replace a file
        // with itself.
        if (QFileInfo(target).canonicalFilePath() == source.canonicalFilePath()) {
            written.append(target);  // chosen the folder the file already lies in
            continue;
        }
        // A declined file counts as neither written nor failed.
        if (QFileInfo::exists(target) && !dialogs_.confirmReplace(parent, source.fileName())) continue;
        QString reason;
        if (copyFile(source.filePath(), target, reason)) written.append(target);
        else failed.append(source.fileName() + QStringLiteral(" (") + reason + QStringLiteral(")"));
    }
    if (!failed.isEmpty() && dialogs_.showError) {
        dialogs_.showError(parent, formatString(Macros::trovString(QStringLiteral("These files could not be saved: %@"),
                                                                      QStringLiteral("Export copy error")),
                                                   {failed.join(QStringLiteral(", "))}));
    }
    return written;
}

bool FolderExportPicker::copyFile(const QString& from, const QString& to, QString& reason) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        reason = source.errorString();
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a copy that
    // breaks off leaves an existing file as it was.
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        reason = target.errorString();
        return false;
    }
    while (!source.atEnd()) {
        // Pieces of 65536 bytes keep memory use flat for large files: 150000 bytes take three
        // reads, the last of 18928.
        const QByteArray chunk = source.read(1 << 16);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) break;
        // A failed write needs no flag here: QSaveFile remembers it, and commit() below then
        // returns false.
        if (target.write(chunk) != chunk.size()) break;
    }
    // Has to come before commit(): QSaveFile knows nothing of errors on the source and would put a
    // half-read file in place.
    if (source.error() != QFileDevice::NoError) {
        reason = source.errorString();
        target.cancelWriting();
        return false;
    }
    if (!target.commit()) {
        reason = target.errorString();
        return false;
    }
    return true;
}

}  // namespace kuldar
