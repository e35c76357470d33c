/*
 * Only passes the parent on; loading, showing and pausing are left to subclasses.
 */
#include "app/ui/popups/video/VideoPlayerScreen.h"

namespace kuldar {

VideoPlayerScreen::VideoPlayerScreen(QWidget* parent) : ViewController(parent) {}

}  // namespace kuldar
