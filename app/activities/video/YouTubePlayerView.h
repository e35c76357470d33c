#pragma once

#include "app/activities/video/YouTubePlayerViewDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>

namespace kuldar {

// The embedded player of the public video site, as the player screen uses it: made with a
// frame, loads one video by its id with the site's player variables, plays, pauses and stops,
// and tells its delegate (held weakly) when it is ready, when its state changes and which
// background it wants. The application's player is a web page (WebYouTubePlayerView); tests
// register one of their own so that nothing reaches the site.
//
// Main thread only.
class YouTubePlayerView : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<YouTubePlayerView*(const QRect& frame, QWidget* parent)>;

    using PlayerState = YouTubePlayerViewDelegate::PlayerState;

    explicit YouTubePlayerView(QWidget* parent = nullptr);

    // The registered player, else the web page's.
    static YouTubePlayerView* make(const QRect& frame, QWidget* parent = nullptr);
    // None puts the web page's back.
    static void registerFactory(Factory factory);

    YouTubePlayerViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(YouTubePlayerViewDelegate* delegate) { delegate_.set(delegate); }

    // False when the id cannot be a video of the site (nothing is loaded then).
    virtual bool loadWithVideoId(const QString& videoId, const QVariantMap& playerVars) = 0;
    virtual void playVideo() = 0;
    virtual void pauseVideo() = 0;
    virtual void stopVideo() = 0;

    // Ids are the site's: letters, digits, '-' and '_', nothing that could break out of the page.
    static bool isValidVideoId(const QString& videoId);

private:
    WeakDelegate<YouTubePlayerViewDelegate> delegate_;
};

}  // namespace kuldar
