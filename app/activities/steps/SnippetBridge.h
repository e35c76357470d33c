#pragma once

#include "app/program/editor/AppBridge.h"

#include <QPointer>

namespace kuldar {

class StepCodeSnippetCollectionViewCell;

// The editor page's messages for a code snippet: the page is read-only and never runs, so only a
// loaded program (told to the cell's delegate) and links (opened after a check) matter.
class SnippetBridge : public AppBridge {
public:
    explicit SnippetBridge(StepCodeSnippetCollectionViewCell* snippetCell);

    StepCodeSnippetCollectionViewCell* snippetCell() const { return snippetCell_; }

    void programLoaded() override;
    void programLoadError(qint64) override {}
    void saveProgram(const std::shared_ptr<ProgramFileModel>&) override {}
    void onRequestedCode(const QString&) override {}
    // The title is not shown anywhere.
    void openURL(const QUrl& url, const QString& title) override;
    void setToolbarEnabled(bool) override {}
    bool isSnippetBridge() const override { return true; }

private:
    QPointer<StepCodeSnippetCollectionViewCell> snippetCell_;
};

}  // namespace kuldar
