// The steps screen's files: a step's file downloaded once, then shown inside the application, a
// program file opened as a new program, anything else refused.
#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/activities/steps/StepFilePreviewScreen.h"
#include "app/content/DownloadFileOperation.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/StepModel.h"
#include "app/platform/BoundedFile.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/shell/core/Macros.h"
#include "app/shell/ui/ViewControllerHud.h"
#include "link/platform/MainQueue.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace kuldar {

Error ActivityStepContainerScreen::unsupportedFileError() {
    return Error(errorDomain, unsupportedFileCode,
                 Macros::trovString(QStringLiteral("This file type is not supported by your device. Please view this file on the "
                                                   "Kuldar Quev web site.")));
}

void ActivityStepContainerScreen::stepFileCellDidSelectItem(const QString& fileUrl, QWidget* sender) {
    const std::shared_ptr<StepModel> step = stepModelForView(sender);
    if (!step) return;
    const QString text = Macros::trovString(downloadingFileText);
    startActivityWithText(*this, text);
    QPointer<ActivityStepContainerScreen> self(this);
    // The download reports from the HTTP client's thread: the HUD is moved on the main queue.
    auto progress = [self, text](double fraction) {
        MainQueue::shared().post([self, fraction, text] {
            if (self) showProgress(*self, fraction, text);
        });
    };
    step->fileUrlForOtherFile(fileUrl, progress)
        .then(this, [this](const QUrl& file) { openStepFile(file); })
        .onFailed(this, [this](const Error& error) { showError(*this, error); });
}

void ActivityStepContainerScreen::openStepFile(const QUrl& file) {
    FilePreviewItem item;
    item.setPreviewItemURL(file);
    if (StepFilePreviewScreen::canPreview(file)) {
        stopActivity(*this);
        previewItem_ = item;
        present(StepFilePreviewScreen::previewInNavigation(file), true);
        return;
    }
    if (QFileInfo(file.toLocalFile()).suffix() == QStringLiteral("lab")) return openProgramFile(file);
    showError(*this, unsupportedFileError());
}

void ActivityStepContainerScreen::openProgramFile(const QUrl& file) {
    QJsonDocument document;
    try {
        document = QJsonDocument::fromJson(BoundedFile::read(file.toLocalFile(), BoundedFile::programFileLimit, QStringLiteral("program file")));
    } catch (const Error&) {
        document = {};
    }
    const std::shared_ptr<ProgramFileModel> programFile = document.isObject() ? ProgramFileModel::fromJson(document.object()) : nullptr;
    const bool usable = programFile && !programFile->data().value_or(QString()).isEmpty() && !programFile->name().value_or(QString()).isEmpty();
    if (!usable) return showError(*this, DownloadFileOperation::errorDownloadProgram());
    // A new program of the learner's, never mistaken for the one the file came from.
    programFile->setLocalId(QUuid::createUuid().toString(QUuid::WithoutBraces));
    programFile->setIdentifier(QUuid::createUuid().toString(QUuid::WithoutBraces));
    stopActivity(*this);
    performSegue(canvasSegue, QVariant::fromValue(ProgramModel::initWithProgramFile(programFile)));
}

}  // namespace kuldar
