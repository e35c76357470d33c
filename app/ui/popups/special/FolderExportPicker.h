#pragma once

#include "app/ui/popups/special/DocumentExportPicker.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kuldar {

// The dialogs of the folder picker, which tests replace.
struct ExportDialogs {
    // Asks for a folder and reports it, or an empty path when the user cancelled.
    std::function<void(QWidget* parent, std::function<void(const QString& folder)> chosen)> chooseFolder;
    // Whether the file of that name in the chosen folder may be replaced.
    std::function<bool(QWidget* parent, const QString& fileName)> confirmReplace;
    std::function<void(QWidget* parent, const QString& message)> showError;
    // Tells where the files went, with a way to open that folder.
    std::function<void(QWidget* parent, const QString& folder)> showSaved;

    // The file dialog, a question, the HUD's error and a toast with "Show in folder".
    static ExportDialogs system();
};

// The export picker of the desktop: the user chooses a folder, and each file is copied into it
// under its own name. A file of that name already there is replaced only when the user agrees;
// a replaced file is swapped whole, so a failed copy leaves it as it was. Files that could not be
// copied are named in one error; a toast names the folder the others went to. Offered files that
// wait in the export staging folder are removed once the user has answered, whatever the answer.
class FolderExportPicker : public DocumentExportPicker {
public:
    explicit FolderExportPicker(ExportDialogs dialogs = ExportDialogs::system());

    void presentForExporting(const QList<QUrl>& urls, QWidget* presenter) override;

    // The copy into a chosen folder; answers the paths written.
    QStringList copyInto(const QList<QUrl>& urls, const QString& folder, QWidget* parent) const;

private:
    // False (with the reason) when the file could not be copied.
    static bool copyFile(const QString& from, const QString& to, QString& reason);

    ExportDialogs dialogs_;
};

}  // namespace kuldar
