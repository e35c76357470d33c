#pragma once

#include <QList>
#include <QUrl>

class QWidget;

namespace kuldar {

// Hands files to the user to keep: on this desktop the user chooses a folder and the files are
// copied into it (FolderExportPicker). The screen that offers them stays open beneath. Tests
// install a picker of their own.
class DocumentExportPicker {
public:
    virtual ~DocumentExportPicker() = default;

    // Offers the files over `presenter`; returns at once.
    virtual void presentForExporting(const QList<QUrl>& urls, QWidget* presenter) = 0;

    // The installed picker, else the application's folder picker.
    static DocumentExportPicker& shared();
    // Not owned; none goes back to the folder picker.
    static void install(DocumentExportPicker* picker);
};

}  // namespace kuldar
