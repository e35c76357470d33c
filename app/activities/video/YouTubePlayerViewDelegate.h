#pragma once

#include <QColor>

namespace kuldar {

class YouTubePlayerView;

// What the embedded video-site player tells the screen that shows it; on the main thread.
class YouTubePlayerViewDelegate {
public:
    // The player's states, as the site numbers them for us.
    enum class PlayerState { Unstarted = 0, Ended = 1, Playing = 2, Paused = 3, Buffering = 4, Queued = 5, Unknown = 6 };

    virtual ~YouTubePlayerViewDelegate() = default;
    virtual void playerViewDidBecomeReady(YouTubePlayerView& playerView) = 0;
    virtual void playerViewDidChangeToState(YouTubePlayerView& playerView, PlayerState state) = 0;
    virtual QColor playerViewPreferredWebViewBackgroundColor(YouTubePlayerView& playerView) = 0;
};

}  // namespace kuldar
