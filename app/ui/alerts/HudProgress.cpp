/*
 * Wraps the screen, the text and the end flag into a callback that posts each report to the main
 * queue.
 */
#include "app/ui/alerts/HudProgress.h"

#include "app/platform/ViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "link/platform/MainQueue.h"

namespace kuldar {

HudProgress::HudProgress(ViewController& screen, QString text) : screen_(&screen), text_(std::move(text)) {}

std::function<void(double fraction)> HudProgress::callback() const {
    return [screen = screen_, text = text_, ended = ended_](double fraction) {
        MainQueue::shared().post([screen, text, ended, fraction] {
            // Tested when the posted task runs, since the screen may go or end() be called after
            // posting.
            if (screen && !*ended) showProgress(*screen, fraction, text);
        });
    };
}

}  // namespace kuldar
