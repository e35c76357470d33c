#pragma once

#include "app/platform/web/ScriptMessage.h"
#include "app/platform/web/WebNavigationDelegate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

namespace kuldar {

class WebView;

// Keeps one editor page ready, so that opening a program does not wait for the web engine to
// start and the page to load. The page is made once the application has shown its first screen
// and is idle, and is handed from program to program: an editor takes it, and gives it back
// when it is done, hidden and loaded afresh for the next one. Once loaded, the kept page is frozen
// until it is taken. While kept, the page's messages are dropped; an editor that takes it registers its own handlers under the same names.
//
// Main thread only.
class EditorPagePool : public QObject, public ScriptMessageHandler, public WebNavigationDelegate {
    Q_OBJECT
public:
    // How long the application must have been quiet after its first screen.
    static constexpr int idleMilliseconds = 1000;

    struct Lease {
        WebView* view = nullptr;
        // The page has finished loading: no navigation will tell of it.
        bool loaded = false;
    };

    static EditorPagePool& shared();

    // Makes the kept page once `firstScreenShown` answers true and the application is then idle.
    void prepareWhenIdle(std::function<bool()> firstScreenShown);
    // Makes the kept page (and with it the web engine) unless one is kept.
    void prepare();
    // The kept page, loaded or loading, or none; the caller owns it until it gives it back.
    Lease take();
    // An editor is done with the view (its handlers and delegate removed): it becomes the kept
    // page, loaded afresh; with one kept already, or pages not kept, it is deleted.
    void giveBack(WebView* view);
    // Deletes the kept page; the next take makes a new one.
    void clear();
    bool hasKeptPage() const { return !kept_.isNull(); }
    bool isKeptPageLoaded() const { return hasKeptPage() && keptLoaded_; }
    // Pages are kept from prepare() on; switched off, the kept page goes and views given back are
    // deleted (tests switch it off after use).
    void setEnabled(bool enabled);

    static QString pagePath();
    static QUrl pageUrl();

    void didReceiveScriptMessage(UserContentController& controller, const ScriptMessage& message) override;
    void didFinishNavigation(WebView& webView) override;

private:
    EditorPagePool() = default;
    WebView* make();
    void keep(WebView* view);
    void enable();
    void waitForFirstScreen(std::function<bool()> firstScreenShown);

    QPointer<WebView> kept_;
    bool keptLoaded_ = false;
    // Pages are kept only in an application that asked for it (prepare), until it quits.
    bool enabled_ = false;
    bool quitting_ = false;
};

}  // namespace kuldar
