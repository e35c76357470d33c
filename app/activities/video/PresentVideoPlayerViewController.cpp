/*
 * Gives the root a black ground and, on request, has the first video player among its child
 * controllers dismiss itself; with no player nothing happens.
 */
#include "app/activities/video/PresentVideoPlayerViewController.h"

#include "app/activities/video/VideoPlayerViewController.h"

namespace kuldar {

PresentVideoPlayerViewController::PresentVideoPlayerViewController(QWidget* parent) : AppViewController(parent) {
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::black));
}

void PresentVideoPlayerViewController::dismissMoviePlayerViewControllerAnimated() {
    for (ViewController* child : childViewControllers())
        if (auto* player = qobject_cast<VideoPlayerViewController*>(child)) {
            // The player takes itself out of the child controllers being walked here, so the loop
            // must end right after.
            player->dismissInWindow();
            return;
        }
}

}  // namespace kuldar
