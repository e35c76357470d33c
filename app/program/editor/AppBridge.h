#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <memory>

namespace kuldar {

class ProgramFileModel;

// What the editor page tells the owner of its EditorBridge: the editor screen's adapter, or the
// code-snippet cell's. Main thread only.
class AppBridge {
public:
    virtual ~AppBridge() = default;

    virtual void programLoaded() = 0;
    virtual void programLoadError(qint64 code) = 0;
    virtual void saveProgram(const std::shared_ptr<ProgramFileModel>& programFile) = 0;
    // The code the page answered requestCode with.
    virtual void onRequestedCode(const QString& code) = 0;
    virtual void openURL(const QUrl& url, const QString& title) = 0;
    virtual void setToolbarEnabled(bool enabled) = 0;

    // The code-snippet cell's adapter answers yes: only its page takes the larger code font.
    virtual bool isSnippetBridge() const { return false; }
};

}  // namespace kuldar
