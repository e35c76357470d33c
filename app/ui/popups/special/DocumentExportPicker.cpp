/*
 * Keeps one process-wide choice of export picker: a replacement when one is installed, else a
 * folder picker that lives until the program ends.
 */
#include "app/ui/popups/special/DocumentExportPicker.h"

#include "app/ui/popups/special/FolderExportPicker.h"

namespace kuldar {

namespace {
DocumentExportPicker* installed = nullptr;
}  // namespace

DocumentExportPicker& DocumentExportPicker::shared() {
    static FolderExportPicker folderPicker;
    return installed ? *installed : folderPicker;
}

// The pointer is kept as it is, so a picker must stay alive until another, or null, is installed.
void DocumentExportPicker::install(DocumentExportPicker* picker) { installed = picker; }

}  // namespace kuldar
