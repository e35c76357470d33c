// The steps screen's files: a step's file downloaded once, then shown inside the application, a
// program file opened as a new program, anything else refused.
#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/activities/steps/StepFilePreviewScreen.h"
#include "app/content/DownloadFileOperation.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/StepModel.h"
#include "app/platform/BoundedFile.h"
#include "app/platform/FutureEnding.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/HudProgress.h"
#include "app/ui/alerts/ViewControllerHud.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace kuldar {

// Fetches a step's file and settles how it is opened. stepFileCellDidSelectItem shows the HUD
// while the file is fetched, openStepFile picks the preview, the canvas or a refusal, and
// openProgramFile checks a program file before a program is made from it. Each path that opens
// something takes the HUD down first, and the others end in showError.
Error ActivityStepContainerScreen::unsupportedFileError() {
    return Error(errorDomain, unsupportedFileCode,
                 Macros::trovString(QStringLiteral("This file type is not supported by your device. Please view this file on the "
                                                   "Kuldar Quev web site.")));
}

void ActivityStepContainerScreen::stepFileCellDidSelectItem(const QString& fileUrl, QWidget* sender) {
    const std::shared_ptr<StepModel> step = stepModelForView(sender);
    if (!step) return;
    startActivityWithText(*this, Macros::trovString(downloadingFileText));
    const HudProgress progress(*this, Macros::trovString(downloadingFileText));
    // The title comes from the address the learner tapped, so it does not depend on what the local
    // copy is called. Both handlers end the progress before anything else, so late reports cannot
    // disturb what is shown next.
    Futures::handleToEnd(
        step->fileUrlForOtherFile(fileUrl, progress.callback()), this,
        [this, progress, name = QUrl(fileUrl).fileName()](const QUrl& file) {
            progress.end();
            openStepFile(file, name);
        },
        [this, progress](const Error& error) {
            progress.end();
            showError(*this, error);
        });
}

void ActivityStepContainerScreen::openStepFile(const QUrl& file, const QString& name) {
    FilePreviewItem item;
    item.setPreviewItemURL(file);
    if (StepFilePreviewScreen::canPreview(file)) {
        stopActivity(*this);
        // Kept in the screen as the record of the file being previewed.
        previewItem_ = item;
        present(StepFilePreviewScreen::previewInNavigation(file, name), true);
        return;
    }
    // Tested only after the preview has been ruled out. The suffix is the part after the last dot
    // and case counts: "robot.v2.lab" matches, "robot.LAB" does not.
    if (QFileInfo(file.toLocalFile()).suffix() == QStringLiteral("lab")) return openProgramFile(file);
    showError(*this, unsupportedFileError());
}

void ActivityStepContainerScreen::openProgramFile(const QUrl& file) {
    QJsonDocument document;
    try {
        document = QJsonDocument::fromJson(BoundedFile::read(file.toLocalFile(), BoundedFile::programFileLimit, QStringLiteral("program file")));
    } catch (const Error&) {
        // An unreadable file and one that is not JSON both leave an empty document, so they end in
        // the same error below.
        document = {};
    }
    const std::shared_ptr<ProgramFileModel> programFile = document.isObject() ? ProgramFileModel::fromJson(document.object()) : nullptr;
    // A program needs both data and a name; an empty text counts as missing.
    const bool usable = programFile && !programFile->data().value_or(QString()).isEmpty() && !programFile->name().value_or(QString()).isEmpty();
    if (!usable) return showError(*this, DownloadFileOperation::errorDownloadProgram());
    // A new program of the learner's, never mistaken for the one the file came from.
    programFile->setLocalId(QUuid::createUuid().toString(QUuid::WithoutBraces));
    programFile->setIdentifier(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // Left until the checks have passed, so the HUD stays up while the file is read.
    stopActivity(*this);
    performSegue(canvasSegue, QVariant::fromValue(ProgramModel::initWithProgramFile(programFile)));
}

}  // namespace kuldar
