/*
 * Relays the editor page's messages to the editor screen, one call for one call, with no state of
 * its own beyond the pointer. That pointer is a QPointer, so it turns null when the screen is
 * destroyed and a message arriving later is dropped instead of reaching a dead object.
 */
#include "app/program/editor/EditorViewControllerBridge.h"

#include "app/program/editor/EditorViewController.h"

namespace kuldar {

EditorViewControllerBridge::EditorViewControllerBridge(EditorViewController* editor) : editor_(editor) {}

// Null once the screen has been destroyed, so a caller checks it before use.
EditorViewController* EditorViewControllerBridge::editorViewController() const { return editor_; }

void EditorViewControllerBridge::programLoaded() {
    if (editor_) editor_->programLoaded();
}

void EditorViewControllerBridge::programLoadError(qint64 code) {
    if (editor_) editor_->programLoadError(code);
}

void EditorViewControllerBridge::saveProgram(const std::shared_ptr<ProgramFileModel>& programFile) {
    if (editor_) editor_->saveProgram(programFile);
}

void EditorViewControllerBridge::onRequestedCode(const QString& code) {
    if (editor_) editor_->onRequestedCode(code);
}

void EditorViewControllerBridge::openURL(const QUrl& url, const QString& title) {
    if (editor_) editor_->openURL(url, title);
}

void EditorViewControllerBridge::setToolbarEnabled(bool enabled) {
    if (editor_) editor_->setToolbarEnabled(enabled);
}

}  // namespace kuldar
