#pragma once

#include "app/activities/video/YouTubePlayerView.h"
#include "app/platform/web/ScriptMessage.h"

class QLabel;

namespace kuldar {

class WebView;

// The video site's own player in a web page (the site's player script in an iframe): the
// page posts its ready and state events to the handler "youTubePlayer", and the player's
// calls are scripts run in the page. Only messages of our own page are heard. When the site's
// script cannot be loaded (no internet) the view says that the video needs the internet.
class WebYouTubePlayerView : public YouTubePlayerView, public ScriptMessageHandler {
    Q_OBJECT
public:
    static inline const QString handlerName = QStringLiteral("youTubePlayer");
    static inline const QUrl pageBaseUrl{QStringLiteral("https://www.youtube.com/")};

    explicit WebYouTubePlayerView(QWidget* parent = nullptr);
    ~WebYouTubePlayerView() override;

    bool loadWithVideoId(const QString& videoId, const QVariantMap& playerVars) override;
    void playVideo() override;
    void pauseVideo() override;
    void stopVideo() override;

    void didReceiveScriptMessage(UserContentController& controller, const ScriptMessage& message) override;

    // The page that plays the video; the id must be a valid one.
    static QString pageHtml(const QString& videoId, const QVariantMap& playerVars);
    static QString unreachableMessage();
    // The site's state numbers in ours.
    static PlayerState stateFromSite(int siteState);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void call(const QString& function);

    WebView* webView_;
    QLabel* unreachable_;
    bool loaded_ = false;
};

}  // namespace kuldar
