#pragma once

class QWidget;

namespace kuldar {

// Cross-fades a window into whatever it shows next: a picture of it as it is now lies over it
// and fades out over `seconds` (ease in and out), then goes; it takes no clicks. Drawn by a
// cover of its own rather than a layer effect, which would draw the whole window through an
// effect for as long as it lives.
void crossFadeWindow(QWidget& window, double seconds);

}  // namespace kuldar
