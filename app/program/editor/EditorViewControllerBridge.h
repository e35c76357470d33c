#pragma once

#include "app/program/editor/AppBridge.h"

#include <QPointer>

namespace kuldar {

class EditorViewController;

// The editor screen's side of the page's messages: each goes to the screen while it is there.
class EditorViewControllerBridge : public AppBridge {
public:
    static inline const QString errorDomain = QStringLiteral("EditorViewControllerBridge");

    explicit EditorViewControllerBridge(EditorViewController* editor);

    EditorViewController* editorViewController() const;

    void programLoaded() override;
    void programLoadError(qint64 code) override;
    void saveProgram(const std::shared_ptr<ProgramFileModel>& programFile) override;
    void onRequestedCode(const QString& code) override;
    void openURL(const QUrl& url, const QString& title) override;
    void setToolbarEnabled(bool enabled) override;

private:
    QPointer<EditorViewController> editor_;
};

}  // namespace kuldar
