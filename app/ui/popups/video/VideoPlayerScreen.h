#pragma once

#include "app/platform/ViewController.h"

#include <QString>
#include <QUrl>

namespace kuldar {

// A video player screen, as the video player presenter needs it. The activities subsystem's
// player registers under this storyboard and scene; the presenter makes players from there.
class VideoPlayerScreen : public ViewController {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("Activities");
    static inline const QString sceneIdentifier = QStringLiteral("VideoPlayerViewController");

    explicit VideoPlayerScreen(QWidget* parent = nullptr);

    // The address to play; playing starts when the screen's view loads.
    virtual void initWithContentURL(const QUrl& url) = 0;
    // Shows the player over the whole window, above every screen.
    virtual void presentInWindow() = 0;
    virtual void pause() = 0;
};

}  // namespace kuldar
