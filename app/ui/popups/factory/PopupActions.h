#pragma once

#include "app/ui/popups/base/ButtonInfo.h"

#include <QUrl>

#include <optional>

namespace kuldar {

class PopupViewController;

// The kinds of action the factory's buttons run. An action holds its popup weakly (a popup that
// is gone is not dismissed, and no button keeps a dismissed popup alive) and the caller's block
// or link for as long as the button lives. A block the caller did not give is skipped.
class PopupActions {
public:
    using Action = ButtonInfo::Action;

    // Dismisses the popup.
    static Action dismiss(PopupViewController* popup);
    // Runs the block, then dismisses the popup.
    static Action runThenDismiss(PopupViewController* popup, Action block);
    // Starts the popup's dismissal, then runs the block while it is under way.
    static Action dismissThenRun(PopupViewController* popup, Action block);
    // Runs the block and nothing else: the popup stays until the block's owner takes it away.
    static Action run(Action block);
    // Opens the link in the user's browser; the popup stays. A link that does not open (none in
    // this configuration, or no browser took it) is said so in a popup of its own.
    static Action open(std::optional<QUrl> url);
    // Opens the link as `open` does, then dismisses the popup.
    static Action openThenDismiss(PopupViewController* popup, std::optional<QUrl> url);

    // Links reach the factory from the content service and from callers: only web pages are
    // opened, as the popup's own link button does. False when nothing was opened.
    static bool openWebLink(const std::optional<QUrl>& url);
};

}  // namespace kuldar
