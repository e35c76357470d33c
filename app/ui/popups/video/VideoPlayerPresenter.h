#pragma once

#include "app/ui/popups/video/VideoPlayerScreen.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QWidget;

namespace kuldar {

// Plays videos by address, inside a view of the container screen or over the whole window, and
// keeps one player per address (the text exactly as given) so they can be found, paused and
// closed again. Players are the scene VideoPlayerScreen names. An address that is no valid URL
// builds nothing.
//
// The presenter owns the players that no view holds: it deletes them when it goes. Main thread
// only.
class VideoPlayerPresenter {
public:
    explicit VideoPlayerPresenter(ViewController* containerViewController);
    ~VideoPlayerPresenter();
    VideoPlayerPresenter(const VideoPlayerPresenter&) = delete;
    VideoPlayerPresenter& operator=(const VideoPlayerPresenter&) = delete;

    ViewController* containerViewController() const { return container_; }
    // The players by address; entries stay until the presenter goes (a player deleted by its
    // view's owner reads null).
    const QHash<QString, QPointer<VideoPlayerScreen>>& players() const { return players_; }

    // A child of the container screen filling `view`; it plays once loaded.
    void playInlineWith(const QString& videoUrl, QWidget* view);
    void playFullScreenWith(const QString& videoUrl);
    VideoPlayerScreen* playerFrom(const QString& videoUrl) const;
    // Pauses that player only; it stays where it is.
    void closeWith(const QString& videoUrl);
    // Pauses every player and takes each out of its view and its parent screen.
    void close();

private:
    void buildPlayer(const QString& videoUrl);
    static void detach(VideoPlayerScreen* player);

    QPointer<ViewController> container_;
    QHash<QString, QPointer<VideoPlayerScreen>> players_;
};

}  // namespace kuldar
