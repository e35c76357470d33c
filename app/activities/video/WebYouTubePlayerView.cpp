/*
 * Shows a site video through a small HTML page in a child web view. Loading fills the page
 * template with the id and player variables, and the page's script then builds the player and
 * posts ready, state or unreachable messages back to this object. Commands travel the other way,
 * as short scripts run in the page, and do nothing until a load has been accepted. A label lies
 * over the same area as the web view and takes its place when the player script cannot be fetched.
 */
#include "app/activities/video/WebYouTubePlayerView.h"

#include "app/platform/StringTable.h"
#include "app/platform/web/WebView.h"

#include <QLabel>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

namespace {

// pageHtml fills %1 with the id and %2 with the player variables, so a percent sign in the styles
// must not be followed by a digit or it would be taken for a placeholder. The inline script stands
// before the site's script because that one calls onYouTubeIframeAPIReady once loaded, and its
// onerror needs post.
const char* const pageTemplate = R"page(<!DOCTYPE html>
<html><head><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;padding:0;width:100%;height:100%;background:transparent;overflow:hidden}#player{width:100%;height:100%}</style>
</head><body><div id="player"></div>
<script>
var player;
function post(body) { window.webkit.messageHandlers.youTubePlayer.postMessage(body); }
function onYouTubeIframeAPIReady() {
  player = new YT.Player('player', {width: '100%', height: '100%', videoId: %1, playerVars: %2,
    events: {onReady: function() { post({event: 'ready'}); },
             onStateChange: function(e) { post({event: 'state', data: e.data}); }}});
}
</script>
<script src="https://www.youtube.com/iframe_api" onerror="post({event: 'unreachable'})"></script>
</body></html>)page";

}  // namespace

WebYouTubePlayerView::WebYouTubePlayerView(QWidget* parent)
    : YouTubePlayerView(parent), webView_(new WebView(this)), unreachable_(new QLabel(this)) {
    webView_->setContextMenuEnabled(false);
    unreachable_->setObjectName(QStringLiteral("videoSiteUnreachable"));
    unreachable_->setText(unreachableMessage());
    unreachable_->setAlignment(Qt::AlignCenter);
    unreachable_->setWordWrap(true);
    unreachable_->setStyleSheet(QStringLiteral("color: white; background: black; padding: 16px"));
    unreachable_->hide();
    // Registered before any page is loaded, so that the first ready event finds its handler.
    webView_->userContentController().addScriptMessageHandler(this, handlerName);
}

// The web view is a child widget, deleted only by the base class after this body, so it is still
// there to give up its reference to this object.
WebYouTubePlayerView::~WebYouTubePlayerView() { webView_->userContentController().removeScriptMessageHandler(handlerName); }

QString WebYouTubePlayerView::pageHtml(const QString& videoId, const QVariantMap& playerVars) {
    // The id goes in as a JSON string: quoted and escaped whatever it holds.
    QString id = QString::fromUtf8(QJsonDocument(QJsonArray{videoId}).toJson(QJsonDocument::Compact));
    // A JSON document has an array or object at its top, so the id is wrapped in an array and the
    // brackets are cut off: ["abc"] has 7 characters, and the 5 from index 1 leave "abc" with its
    // quotes.
    id = id.mid(1, id.size() - 2);
    const QString vars = QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(playerVars)).toJson(QJsonDocument::Compact));
    // Both values go in with one call, which does not look for placeholders inside the inserted
    // text; two chained calls would replace a %2 found in the id.
    return QString::fromUtf8(pageTemplate).arg(id, vars);
}

// A rejected id leaves the current page and the loaded flag as they were. True means that the page
// was handed to the web view, not that the video plays.
bool WebYouTubePlayerView::loadWithVideoId(const QString& videoId, const QVariantMap& playerVars) {
    if (!isValidVideoId(videoId)) return false;
    if (YouTubePlayerViewDelegate* target = delegate()) webView_->setBackgroundColor(target->playerViewPreferredWebViewBackgroundColor(*this));
    loaded_ = true;
    // The base address becomes the page's address, which didReceiveScriptMessage compares with the
    // same constant; a different one here would silence every event.
    webView_->loadHTMLString(pageHtml(videoId, playerVars), pageBaseUrl);
    return true;
}

void WebYouTubePlayerView::playVideo() { call(QStringLiteral("playVideo")); }
void WebYouTubePlayerView::pauseVideo() { call(QStringLiteral("pauseVideo")); }
void WebYouTubePlayerView::stopVideo() { call(QStringLiteral("stopVideo")); }

void WebYouTubePlayerView::call(const QString& function) {
    if (!loaded_) return;
    // The page may not have its player yet, so the script tests for the function first: playVideo
    // becomes "if (window.player && player.playVideo) player.playVideo();". A command that comes
    // too early is dropped, not queued.
    webView_->evaluateJavaScript(QStringLiteral("if (window.player && player.%1) player.%1();").arg(function));
}

// The two numberings differ, so a cast would not do: the site's 0 (ended) is 1 in the enum and its
// 3 (buffering) is 4. The site's 4 has no case and gives Unknown.
YouTubePlayerViewDelegate::PlayerState WebYouTubePlayerView::stateFromSite(int siteState) {
    switch (siteState) {
    case -1: return PlayerState::Unstarted;
    case 0: return PlayerState::Ended;
    case 1: return PlayerState::Playing;
    case 2: return PlayerState::Paused;
    case 3: return PlayerState::Buffering;
    case 5: return PlayerState::Queued;
    default: return PlayerState::Unknown;
    }
}

void WebYouTubePlayerView::didReceiveScriptMessage(UserContentController&, const ScriptMessage& message) {
    // Pages the player navigated to (the site's own links) are not ours to listen to.
    if (message.pageUrl != pageBaseUrl) return;
    YouTubePlayerViewDelegate* target = delegate();
    const QJsonObject body = message.body.toObject();
    const QString event = body.value(QStringLiteral("event")).toString();
    // Without the internet the site's player never comes: say so instead of a blank player.
    if (event == QStringLiteral("unreachable")) {
        // Handled before the delegate is looked at, so the message appears even when nobody
        // listens.
        webView_->hide();
        unreachable_->show();
        return;
    }
    if (!target) return;
    // State data that is missing or not a whole number reads as -99, which stateFromSite turns
    // into Unknown.
    if (event == QStringLiteral("ready"))
        target->playerViewDidBecomeReady(*this);
    else if (event == QStringLiteral("state"))
        target->playerViewDidChangeToState(*this, stateFromSite(body.value(QStringLiteral("data")).toInt(-99)));
}

void WebYouTubePlayerView::resizeEvent(QResizeEvent* event) {
    YouTubePlayerView::resizeEvent(event);
    webView_->setGeometry(rect());
    unreachable_->setGeometry(rect());
}

QString WebYouTubePlayerView::unreachableMessage() {
    return localized(QStringLiteral("This video is on the video site, which could not be reached: watching it needs the internet."));
}

}  // namespace kuldar
