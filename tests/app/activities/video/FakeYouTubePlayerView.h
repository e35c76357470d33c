#pragma once

#include "app/activities/video/YouTubePlayerView.h"

#include <QPointer>
#include <QStringList>

namespace kuldar::test {

// The video site's player without the site: it keeps what it was asked, and the test plays the
// site's part with becomeReady and changeTo.
class FakeYouTubePlayerView : public YouTubePlayerView {
public:
    using YouTubePlayerView::YouTubePlayerView;

    // Registers the fake as the player every screen makes; `last()` is the latest one made.
    static void install() {
        registerFactory([](const QRect& frame, QWidget* parent) {
            auto* player = new FakeYouTubePlayerView(parent);
            player->setGeometry(frame);
            latest() = player;
            return player;
        });
    }
    static FakeYouTubePlayerView* last() { return latest(); }

    bool loadWithVideoId(const QString& videoId, const QVariantMap& playerVars) override {
        loadedId = videoId;
        vars = playerVars;
        calls.append(QStringLiteral("load"));
        return true;
    }
    void playVideo() override { calls.append(QStringLiteral("play")); }
    void pauseVideo() override { calls.append(QStringLiteral("pause")); }
    void stopVideo() override { calls.append(QStringLiteral("stop")); }

    void becomeReady() {
        if (YouTubePlayerViewDelegate* target = delegate()) target->playerViewDidBecomeReady(*this);
    }
    void changeTo(PlayerState state) {
        if (YouTubePlayerViewDelegate* target = delegate()) target->playerViewDidChangeToState(*this, state);
    }

    QString loadedId;
    QVariantMap vars;
    QStringList calls;

private:
    static QPointer<FakeYouTubePlayerView>& latest() {
        static QPointer<FakeYouTubePlayerView> made;
        return made;
    }
};

}  // namespace kuldar::test
