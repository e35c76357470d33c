/*
 * Builds a new player for each play request and keeps it in a hash under the address text, where
 * later calls find, pause or detach it. Both play methods call buildPlayer() and then look the
 * player up, so an address that built nothing simply plays nothing. Players detached by close()
 * stay in the hash without a parent widget, which marks them for deletion by the destructor.
 */
#include "app/ui/popups/video/VideoPlayerPresenter.h"

#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QUrl>

namespace kuldar {

VideoPlayerPresenter::VideoPlayerPresenter(ViewController* containerViewController) : container_(containerViewController) {}

// Players still in a view belong to it; the others have no one else.
VideoPlayerPresenter::~VideoPlayerPresenter() {
    for (const QPointer<VideoPlayerScreen>& player : std::as_const(players_))
        if (player && !player->parentWidget()) delete player.data();
}

void VideoPlayerPresenter::buildPlayer(const QString& videoUrl) {
    const QUrl url(videoUrl, QUrl::StrictMode);
    if (videoUrl.isEmpty() || !url.isValid()) return;
    auto* player = SceneRegistry::shared().instantiateAs<VideoPlayerScreen>(VideoPlayerScreen::storyboardName,
                                                                            VideoPlayerScreen::sceneIdentifier);
    if (!player) {
        qWarning("No video player screen is registered: %s is not played", qPrintable(videoUrl));
        return;
    }
    player->initWithContentURL(url);
    // A player replaced under its address could no longer be reached: it stops and goes.
    if (VideoPlayerScreen* replaced = players_.value(videoUrl)) {
        // deleteLater() acts only on a later turn of the event loop; detaching first pauses the
        // old player and empties its view at once.
        detach(replaced);
        replaced->deleteLater();
    }
    players_.insert(videoUrl, player);
}

void VideoPlayerPresenter::playInlineWith(const QString& videoUrl, QWidget* view) {
    buildPlayer(videoUrl);
    VideoPlayerScreen* player = playerFrom(videoUrl);
    // Without a container or a view, a player that was built stays in the hash unattached.
    if (!player || !container_ || !view) return;
    container_->addChildViewController(player, view);
    ViewQuadrilateral::makeFullSizeInView(player, view);
}

void VideoPlayerPresenter::playFullScreenWith(const QString& videoUrl) {
    buildPlayer(videoUrl);
    if (VideoPlayerScreen* player = playerFrom(videoUrl)) player->presentInWindow();
}

VideoPlayerScreen* VideoPlayerPresenter::playerFrom(const QString& videoUrl) const { return players_.value(videoUrl); }

void VideoPlayerPresenter::closeWith(const QString& videoUrl) {
    if (VideoPlayerScreen* player = playerFrom(videoUrl)) player->pause();
}

void VideoPlayerPresenter::close() {
    // The entries are kept, so playerFrom() still finds a player after it was closed.
    for (const QPointer<VideoPlayerScreen>& player : std::as_const(players_))
        if (player) detach(player);
}

void VideoPlayerPresenter::detach(VideoPlayerScreen* player) {
    player->pause();
    player->removeFromParentViewController();
    if (player->parentWidget()) {
        player->hide();
        // With no parent widget left, the player is the presenter's to delete; in a view, it would
        // be left to that view.
        player->setParent(nullptr);
    }
}

}  // namespace kuldar
