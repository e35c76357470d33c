/*
 * Passes the editor page's loaded message to the snippet cell's delegate and hands links to
 * StepLinkOpener.
 */
#include "app/activities/steps/SnippetBridge.h"

#include "app/activities/steps/StepCodeSnippetCollectionViewCell.h"
#include "app/activities/steps/StepLinkOpener.h"

namespace kuldar {

SnippetBridge::SnippetBridge(StepCodeSnippetCollectionViewCell* snippetCell) : snippetCell_(snippetCell) {}

void SnippetBridge::programLoaded() {
    // The page may report after its cell is destroyed; the guarded pointer is then null and the
    // message is dropped.
    if (!snippetCell_) return;
    if (StepCodeSnippetCellDelegate* delegate = snippetCell_->delegate()) delegate->codeSnippetCellProgramLoadedForCell(snippetCell_);
}

void SnippetBridge::openURL(const QUrl& url, const QString&) { StepLinkOpener::open(url); }

}  // namespace kuldar
