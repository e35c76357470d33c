/*
 * Puts off a task by asking on a timer whether the first screen is up and, once it is, posting the
 * task after the quiet time.
 */
#include "app/shell/startup/FirstScreenIdleTask.h"

#include <utility>

namespace kuldar {

void FirstScreenIdleTask::schedule(std::function<bool()> firstScreenShown, MainQueue::Duration quiet, std::function<void()> task) {
    if (!MainQueue::isInstalled()) return;
    if (!firstScreenShown()) {
        MainQueue::shared().postAfter(firstScreenPoll, [firstScreenShown = std::move(firstScreenShown), quiet,
                                                        task = std::move(task)]() mutable {
            schedule(std::move(firstScreenShown), quiet, std::move(task));
        });
        return;
    }
    // The quiet time starts at the check that saw the screen: shown at 230 ms, it is seen at about
    // 300.
    MainQueue::shared().postAfter(quiet, std::move(task));
}

}  // namespace kuldar
