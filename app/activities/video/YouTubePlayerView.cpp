/*
 * Chooses which player the application gets, a registered one or the web page's, and checks video
 * ids.
 */
#include "app/activities/video/YouTubePlayerView.h"

#include "app/activities/video/WebYouTubePlayerView.h"

#include <QRegularExpression>

namespace kuldar {

namespace {

// Built on first use, so a factory can be registered during static initialisation too.
YouTubePlayerView::Factory& registeredFactory() {
    static YouTubePlayerView::Factory factory;
    return factory;
}

}  // namespace

YouTubePlayerView::YouTubePlayerView(QWidget* parent) : QWidget(parent) {}

YouTubePlayerView* YouTubePlayerView::make(const QRect& frame, QWidget* parent) {
    // A registered factory must apply the frame itself; only the fallback below has it set here.
    if (registeredFactory()) return registeredFactory()(frame, parent);
    auto* player = new WebYouTubePlayerView(parent);
    player->setGeometry(frame);
    return player;
}

void YouTubePlayerView::registerFactory(Factory factory) { registeredFactory() = std::move(factory); }

bool YouTubePlayerView::isValidVideoId(const QString& videoId) {
    // An empty id, one of 65 characters or one with a space fails.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(videoId).hasMatch();
}

}  // namespace kuldar
