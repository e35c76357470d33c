// The web view on the real engine: scripts and their errors, message handlers, navigation.
#include "app/platform/web/WebPageScripts.h"
#include "app/platform/web/WebView.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/WebEngineTest.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

class RecordingHandler : public ScriptMessageHandler {
public:
    void didReceiveScriptMessage(UserContentController&, const ScriptMessage& message) override { messages.push_back(message); }
    std::vector<ScriptMessage> messages;
};

// Writes down what the view asks and tells. Navigations to refused.invalid are cancelled and
// others go on; .invalid is a reserved ending, so no real site answers there.
class RecordingNavigation : public WebNavigationDelegate {
public:
    WebNavigationPolicy decidePolicyForNavigationAction(WebView&, const WebNavigationAction& action) override {
        asked.append(action.url);
        return action.url.host() == "refused.invalid" ? WebNavigationPolicy::Cancel : WebNavigationPolicy::Allow;
    }
    void didFinishNavigation(WebView&) override { ++finished; }
    void didFailNavigation(WebView&, const Error& error) override { failures.push_back(error); }
    QList<QUrl> asked;
    int finished = 0;
    std::vector<Error> failures;
};

class WebViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { useWebEngineOffscreen(); }
    WebViewTest() {
        // Time on this queue moves when the test moves it, so a script's time limit does not run
        // out by itself while a test waits for the engine.
        MainQueue::install(&queue);
        view.setNavigationDelegate(&navigation);
    }
    ~WebViewTest() override {
        // The members are destroyed after this body, the view first. Taking the delegate and the
        // queue away beforehand keeps them from being called while the view goes.
        view.setNavigationDelegate(nullptr);
        MainQueue::install(nullptr);
    }

    void loadPage(const QString& body) {
        // Counted from the present value, so a test can load a second page and not be satisfied by
        // the first one's finish.
        const int before = navigation.finished;
        view.loadHTMLString("<html><body>" + body + "</body></html>", base);
        spinUntil([&] { return navigation.finished > before; });
        ASSERT_GT(navigation.finished, before);
    }

    // What the script's completion heard, once it has.
    std::optional<Error> run(const QString& statements) {
        // A count and not a flag: a completion called twice while waiting would show as 2.
        int heard = 0;
        std::optional<Error> outcome;
        view.evaluateJavaScript(statements, [&](const std::optional<Error>& error) {
            ++heard;
            outcome = error;
        });
        spinUntil([&] { return heard > 0; });
        EXPECT_EQ(heard, 1);
        // Empty means the script ran through. Tests use that to look into the page: a script
        // throws when the page's state is wrong, and EXPECT_FALSE(run(...)) reports it.
        return outcome;
    }

    ManualQueue queue;
    RecordingNavigation navigation;
    WebView view;
    QTemporaryDir folder;
    // Built from folder, so it has to be declared after it: members are initialized in the order
    // of declaration.
    QUrl base = QUrl::fromLocalFile(folder.filePath("page.html"));
};

TEST(WebPageScriptsTest, OutcomeOfAnAnswer) {
    // The script ends in a line comment. Without the line break after it, whatever the guard adds
    // behind the script would become part of that comment.
    const QString guarded = WebPageScripts::guarded("f() // a closing comment");
    EXPECT_TRUE(guarded.contains("f() // a closing comment\n")) << guarded.toStdString();
    // An empty answer is a failure, as is a value of an unexpected kind; silence cannot pass for
    // success.
    EXPECT_TRUE(WebPageScripts::outcomeOf(QVariant()).has_value());
    EXPECT_TRUE(WebPageScripts::outcomeOf(QVariant("something else")).has_value());
    const std::optional<Error> thrown = WebPageScripts::outcomeOf(QVariantMap{{"__kq_script_error__", "TypeError: no"}});
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->domain(), WebView::errorDomain);
    EXPECT_EQ(thrown->code(), WebView::ScriptFailed);
    EXPECT_EQ(thrown->message(), "TypeError: no");
}

// The view given the keyboard hands it to its page: the editor's help closes on the page's own
// Escape, which never came while the keys stopped at the view.
TEST_F(WebViewTest, TheKeyboardGivenToTheViewReachesThePage) {
    loadPage("<script>var keys = []; document.addEventListener('keydown', function (e) { keys.push(e.key); });</script>");
    view.resize(300, 200);
    view.show();
    view.activateWindow();
    view.setFocus(Qt::OtherFocusReason);
    // Focus passes from the view to a widget inside it, possibly not at once, so the wait is for a
    // focus widget other than the view.
    spinUntil([&] { return QApplication::focusWidget() && QApplication::focusWidget() != &view; });
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(view.isAncestorOf(focused)) << "the page's widget, not the view around it";
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(focused, &press);
    QApplication::sendEvent(focused, &release);
    bool heard = false;
    // The assignment is meant. The page hears the key in its own process some time after sendEvent
    // returns, so it is asked again until the script stops throwing. The keys must join to exactly
    // "Escape"; a key delivered twice would give "Escape,Escape" and fail.
    spinUntil([&] { return heard = !run("if (keys.join() !== 'Escape') throw new Error(keys.join());"); });
    EXPECT_TRUE(heard);
}

// A page inside a list that scrolls (a step's code) leaves the wheel's up and down to the list,
// wherever the pointer is: the engine took every turn, and the list stopped part-way under the
// page. Sideways turns stay with the page.
TEST_F(WebViewTest, APageInAListLetsTheWheelScrollTheList) {
    QScrollArea list;
    auto* content = new QWidget;
    content->setFixedSize(300, 2000);
    auto* inList = new WebView(content);
    inList->setGeometry(0, 100, 300, 120);
    list.setWidget(content);
    list.resize(320, 400);
    RecordingNavigation loaded;
    inList->setNavigationDelegate(&loaded);
    inList->loadHTMLString("<html><body><pre>when start</pre></body></html>", base);
    list.show();
    const auto pageWidget = [&] { return inList->contentView()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly); };
    spinUntil([&] { return loaded.finished > 0 && pageWidget(); });
    QWidget* under = pageWidget();
    ASSERT_TRUE(under);
    const auto turn = [&](QPoint delta) {
        const QPointF at(150, 60);
        // The position is the middle of the 300 by 120 page. Turns are given in Qt's eighths of a
        // degree: 120 is one notch of a common wheel, and a negative y scrolls down.
        QWheelEvent event(at, under->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &event);
    };
    turn(QPoint(0, -120));
    const int scrolled = list.verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0) << "the list scrolls under the page";
    turn(QPoint(-120, 0));
    EXPECT_EQ(list.verticalScrollBar()->value(), scrolled);
    // loaded is declared after list and so destroyed before it, while the list still owns the
    // view; without this the view would keep a pointer to a delegate that is gone.
    inList->setNavigationDelegate(nullptr);
}

TEST_F(WebViewTest, ScriptsAnswerOnceWithWhatTheyThrew) {
    loadPage("<script>var count = 0; function bump() { count++; }</script>");
    EXPECT_FALSE(run("bump(); // done"));
    const std::optional<Error> missing = run("noSuchFunction();");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code(), WebView::ScriptFailed);
    EXPECT_TRUE(missing->message().contains("noSuchFunction")) << missing->message().toStdString();
    // This one cannot be parsed, where the one before failed while running; the caller gets the
    // same code for both.
    const std::optional<Error> broken = run("bump(");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->code(), WebView::ScriptFailed);
    EXPECT_FALSE(run("if (count !== 1) throw new Error('count ' + count);"));
}

TEST_F(WebViewTest, AScriptThePageDoesNotAnswerInTimeFailsOnce) {
    loadPage("");
    std::vector<int> codes;
    // No event loop runs between this call and the advance, so the page has had no chance to
    // answer. Success is noted as 0, so a late answer heard again would add a second entry to the
    // list.
    view.evaluateJavaScript("1;", [&](const std::optional<Error>& error) { codes.push_back(error ? error->code() : 0); });
    queue.advance(WebView::scriptTimeout);
    EXPECT_EQ(codes, std::vector<int>{WebView::ScriptTimedOut});
    // The page's late answer is not heard a second time.
    EXPECT_FALSE(run("1;"));
    EXPECT_EQ(codes, std::vector<int>{WebView::ScriptTimedOut});
}

TEST_F(WebViewTest, MessagesArriveInOrderFromRegisteredNamesOnly) {
    RecordingHandler handler;
    view.userContentController().addScriptMessageHandler(&handler, "first");
    view.userContentController().addScriptMessageHandler(&handler, "second");
    // Posted as soon as the document is parsed, before the channel is up.
    view.userContentController().addUserScript(UserScript{
        "var cyclic = {}; cyclic.self = cyclic;"
        "window.webkit.messageHandlers.first.postMessage([1, 'a\\\\b', {k: null}]);"
        "window.webkit.messageHandlers.second.postMessage(undefined);"
        "window.webkit.messageHandlers.first.postMessage(cyclic);"
        "window.hasThird = !!window.webkit.messageHandlers.third;",
        UserScript::InjectionTime::AtDocumentEnd, true});
    loadPage("");
    spinUntil([&] { return handler.messages.size() >= 3; });
    ASSERT_EQ(handler.messages.size(), 3u);
    EXPECT_EQ(handler.messages[0].name, "first");
    // The C++ and the script each take away a level of backslashes: four in the source are two in
    // the script and one in the message.
    EXPECT_EQ(handler.messages[0].body, (QJsonArray{1, "a\\b", QJsonObject{{"k", QJsonValue::Null}}}));
    EXPECT_EQ(handler.messages[0].pageUrl, base);
    EXPECT_EQ(handler.messages[1].name, "second");
    EXPECT_TRUE(handler.messages[1].body.isNull());
    // An object that contains itself has no JSON form, so its text form arrives in its place and
    // the message is not lost.
    EXPECT_EQ(handler.messages[2].body, "[object Object]");
    EXPECT_FALSE(run("if (window.hasThird) throw new Error('third');"));

    view.userContentController().removeScriptMessageHandler("first");
    // The loaded page still has its object for "first", so posting to it throws nothing; the
    // message just finds no handler.
    EXPECT_FALSE(run("window.webkit.messageHandlers.first.postMessage('late');"
                     "window.webkit.messageHandlers.second.postMessage('after');"));
    spinUntil([&] { return handler.messages.size() >= 4; });
    ASSERT_EQ(handler.messages.size(), 4u);
    // "late" was posted before "after". Since messages keep their order, the arrival of "after" as
    // the fourth shows the other was dropped and not merely slow.
    EXPECT_EQ(handler.messages[3].name, "second");
}

TEST_F(WebViewTest, ALongMessageArrivesWholeAndBeforeThoseAfterIt) {
    RecordingHandler handler;
    view.userContentController().addScriptMessageHandler(&handler, "long");
    view.userContentController().addScriptMessageHandler(&handler, "short");
    loadPage("");
    // Longer than a part and than what is read on the main thread; a character of two code
    // units sits across the first cut (the body's text starts with {"text":").
    const int length = 300 * 1024;
    // The text opens with the nine characters {"text":" and part - 10 letters follow, which makes
    // part - 1 units before the emoji. Its halves therefore take the last place of the first part
    // and the first place of the second.
    const int part = WebPageScripts::messagePartLength;
    EXPECT_FALSE(run(QStringLiteral("var text = 'x'.repeat(%1) + '\\uD83D\\uDE00' + 'y'.repeat(%2);"
                                    "window.webkit.messageHandlers.long.postMessage({text: text});"
                                    "window.webkit.messageHandlers.short.postMessage(1);")
                         .arg(part - 10)
                         .arg(length)));
    spinUntil([&] {
        // A long body is read away from the main thread and its result comes back through this
        // queue, which must be run for the message to arrive.
        queue.runUntilIdle();
        return handler.messages.size() >= 2;
    });
    ASSERT_EQ(handler.messages.size(), 2u);
    EXPECT_EQ(handler.messages[0].name, "long");
    const QString text = handler.messages[0].body.toObject().value("text").toString();
    EXPECT_EQ(text, QString(part - 10, 'x') + QString::fromUtf16(u"\U0001F600") + QString(length, 'y'));
    EXPECT_EQ(handler.messages[1].name, "short");
}

// Long messages go out a few parts a task, the messages after them wait their turn; what waits goes
// at once when the page asks for it, and when the page is left.
TEST_F(WebViewTest, LongMessagesGoWholeInOrderAndBeforeThePageAsksOrIsLeft) {
    RecordingHandler handler;
    view.userContentController().addScriptMessageHandler(&handler, "long");
    view.userContentController().addScriptMessageHandler(&handler, "short");
    loadPage("");
    const int part = WebPageScripts::messagePartLength;
    // Two quotes around the letters make 10 * part characters of JSON, ten whole parts. So the 21
    // the script checks is 10 for the first long text, 1 for the short message and 10 for the
    // second long text.
    const auto longText = [&](char letter) { return QString(10 * part - 2, QLatin1Char(letter)); };
    // The parts handed to the channel are counted as they go, each made to take 2 ms: the first
    // task cannot take them all.
    EXPECT_FALSE(run(QStringLiteral("window.sent = 0;"
                                    "var transport = qt.webChannelTransport, send = transport.send;"
                                    "transport.send = function () {"
                                    "  for (var until = performance.now() + 2; performance.now() < until;) {}"
                                    "  ++window.sent; return send.apply(transport, arguments); };"
                                    "window.webkit.messageHandlers.long.postMessage('a'.repeat(%1));"
                                    "window.webkit.messageHandlers.short.postMessage(1);"
                                    "window.webkit.messageHandlers.long.postMessage('b'.repeat(%1));"
                                    "kqSendWaitingMessages();"
                                    "if (window.sent !== 21) throw new Error('sent ' + window.sent);"
                                    "window.webkit.messageHandlers.short.postMessage(2);"
                                    "window.webkit.messageHandlers.long.postMessage('c'.repeat(%1));")
                         .arg(10 * part - 2)));
    // Left before its parts have all gone.
    loadPage("");
    spinUntil([&] {
        queue.runUntilIdle();
        return handler.messages.size() >= 5;
    });
    ASSERT_EQ(handler.messages.size(), 5u);
    const QStringList expected{"long", "short", "long", "short", "long"};
    for (int index = 0; index < 5; ++index) EXPECT_EQ(handler.messages[index].name, expected[index]) << index;
    EXPECT_EQ(handler.messages[0].body.toString(), longText('a'));
    EXPECT_EQ(handler.messages[1].body, 1);
    EXPECT_EQ(handler.messages[2].body.toString(), longText('b'));
    EXPECT_EQ(handler.messages[3].body, 2);
    // This text was still waiting when the page was left; its full length shows that no part was
    // dropped.
    EXPECT_EQ(handler.messages[4].body.toString(), longText('c'));
}

TEST_F(WebViewTest, TheDelegateDecidesEveryNavigation) {
    loadPage("");
    // loadPage may have put its own navigation in the list, and front() is read below.
    navigation.asked.clear();
    EXPECT_FALSE(run("location.href = 'https://refused.invalid/page';"));
    spinUntil([&] { return !navigation.asked.isEmpty(); });
    ASSERT_FALSE(navigation.asked.isEmpty());
    EXPECT_EQ(navigation.asked.front(), QUrl("https://refused.invalid/page"));
    // A cancelled navigation leaves the page that was loaded in place.
    EXPECT_EQ(view.url(), base);
}

}  // namespace
}  // namespace kuldar::test
