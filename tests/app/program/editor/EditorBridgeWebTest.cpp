// The bridge on the real engine, with a page of the test's own that records every Editor call and
// answers requestCode with the record, and echoes any page message it is asked to send.
#include "app/platform/Resources.h"
#include "app/platform/web/WebView.h"
#include "app/program/editor/AppBridgeScript.h"
#include "app/program/editor/EditorBridge.h"
#include "app/program/editor/EditorCalls.h"
#include "app/program/editor/EditorPagePool.h"
#include "app/content/robots/RobotType.h"
#include "app/platform/ResourceBundle.h"
#include "tests/app/program/editor/EditorTestRig.h"
#include "tests/support/SpinUntil.h"

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QWidget>

namespace kuldar::test {
namespace {

// Calls are kept as name and arguments. requestCode hands them over as if they were the program's
// code and then empties the list, so each report covers only what came since the previous one;
// requestCode itself is not recorded. `seen` is filled during init, so it shows what had already
// been put into the page by then: the console.log in place and the text of the first style
// element.
const char* const fixturePage = R"HTML(<!DOCTYPE html>
<html><body><script>
var calls = [];
var seen = {};
function record(name, args) { calls.push({ name: name, args: Array.prototype.slice.call(args) }); }
var Editor = {
  AudioState: { LOW_VOLUME: 'low', NORMAL_VOLUME: 'normal' },
  init: function (bridge, options) {
    record('init', [Object.keys(bridge), options]);
    seen.console = String(console.log);
    var style = document.querySelector('style');
    seen.fontPatched = !!style && style.textContent === '.CodeMirror {font-size: 1.500000em;}';
  },
  requestCode: function () {
    AppBridge.returnRequestCode(JSON.stringify({ calls: calls, seen: seen }));
    calls = [];
  },
  pingCanvas: function () { if (window.failPing) throw new Error('canvas broken'); },
  echo: function (name) { AppBridge[name].apply(AppBridge, Array.prototype.slice.call(arguments, 1)); }
};
['loadProgram', 'unloadProgram', 'runtimeError', 'keyboardCommand', 'modifyProgram', 'setConnectedRobot',
 'setAudioState', 'reformatCode', 'resetView', 'showCode', 'showHelp', 'hideModal', 'setAnimationFramesLoaded',
 'streamColorData'].forEach(function (name) { Editor[name] = function () { record(name, arguments); }; });
</script></body></html>
)HTML";

// Holds one bridge on the fixture page. Tests call the bridge, then read what reached the page
// through report(), or use echo() to make the page send messages the other way.
class EditorBridgeWebTest : public EditorTest {
protected:
    EditorBridgeWebTest() {
        usePage(fixturePage);
        container.resize(400, 300);
    }
    // The bridge goes while the container, the counter and the base class's objects it was given
    // are still there.
    ~EditorBridgeWebTest() override { bridge.reset(); }

    void makeBridge(bool readOnly = false, bool increaseFont = false) {
        bridge = std::make_unique<EditorBridge>(owner, readOnly, increaseFont, &container, [this] { ++ready; }, services());
        waitUntilReady(1);
    }
    // The exact count also catches a set-up that ran once too often. A failed ASSERT leaves only
    // this helper, not the test that called it.
    void waitUntilReady(int count) {
        spinUntil([&] { return ready >= count; });
        ASSERT_EQ(ready, count);
    }
    // Runs the main queue, where page messages are carried out, until `done`.
    void spinWithQueue(const std::function<bool()>& done) {
        spinUntil([&] {
            queue.runUntilIdle();
            return done();
        });
    }
    // The page's record of the calls since the last report.
    QJsonObject report() {
        // Old answers are removed first, or the wait below would end at once on an earlier report.
        owner->codes.clear();
        bridge->requestCode();
        spinWithQueue([&] { return !owner->codes.isEmpty(); });
        // Without an answer the result is an empty object, so the tests' size checks fail instead
        // of a read from an empty list.
        return owner->codes.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(owner->codes.first().toUtf8()).object();
    }
    // Some tests call this and drop the result, to clear the init entry from the record so that
    // indexes start at their own calls.
    QJsonArray calls() { return report().value("calls").toArray(); }
    // `arguments` is JavaScript source: the AppBridge method's name as a quoted string, then that
    // method's own arguments.
    void echo(const QString& arguments) { bridge->webView()->evaluateJavaScript("Editor.echo(" + arguments + ");"); }
    std::optional<Error> ping() {
        // The outer optional tells whether an answer came, the inner one whether it was an error.
        // Silence is turned into an error, so it cannot be mistaken for a healthy page.
        std::optional<std::optional<Error>> heard;
        bridge->pingCanvas([&](const std::optional<Error>& error) { heard = error; });
        spinUntil([&] { return heard.has_value(); });
        return heard.value_or(Error("test", -1, "no answer"));
    }

    QWidget container;
    // Goes up once for each finished set-up, reloads included, so a test waits for 2 after one
    // reload.
    int ready = 0;
    std::unique_ptr<EditorBridge> bridge;
};

TEST_F(EditorBridgeWebTest, SetUpGivesThePageItsBridgeAndInitOptions) {
    makeBridge(true);
    EXPECT_EQ(bridge->messageHandlers(), AppBridgeScript::handlerNames());
    const QJsonObject first = report();
    const QJsonArray recorded = first.value("calls").toArray();
    ASSERT_EQ(recorded.size(), 1);
    const QJsonObject init = recorded.at(0).toObject();
    EXPECT_EQ(init.value("name"), "init");
    // The page sent the keys of the bridge object in their own order, so this compares the order
    // of the messages as well as their names.
    QStringList keys;
    for (const QJsonValue key : init.value("args").toArray().at(0).toArray()) keys.append(key.toString());
    EXPECT_EQ(keys, AppBridgeScript::messageNames());
    // The whole object is compared, so this also shows that no kuldarAnimations entry is sent
    // while no animations are loaded.
    EXPECT_EQ(init.value("args").toArray().at(1).toObject(),
              (QJsonObject{{"readOnly", true}, {"locale", "en"}, {"rtl", false}, {"persistedData", QJsonObject{{"bool", true}}},
                           {"maxFramesPerAnimation", 600}, {"allowDrawResize", true}}));
    // The text of a function is its source, so this shows that console.log had been replaced
    // before init ran.
    EXPECT_TRUE(first.value("seen").toObject().value("console").toString().contains("consoleLog"));

    // Kept data and a loaded animation library come with the next init, after every reload.
    echo("'persistData', 'lastTab', 2");
    // The message has to be carried out before the reload, or the next init could be put together
    // without the new value.
    spinWithQueue([&] { return EditorPageMessages::persistedData().contains("lastTab"); });
    robot.animations = QJsonArray{QJsonObject{{"name", "blink"}}};
    bridge->loadWebView();
    waitUntilReady(2);
    // The reload starts the page's record afresh, so index 0 is the second init.
    const QJsonObject options = calls().at(0).toObject().value("args").toArray().at(1).toObject();
    EXPECT_EQ(options.value("persistedData"), (QJsonObject{{"bool", true}, {"lastTab", 2}}));
    EXPECT_EQ(options.value("kuldarAnimations"), (QJsonArray{QJsonObject{{"name", "blink"}}}));
}

TEST_F(EditorBridgeWebTest, CallsArriveWithTheirArgumentsExactly) {
    makeBridge();
    // Takes the init entry out of the record, so args(0) below is loadProgram.
    calls();
    auto file = ProgramFileModel::initWithType(2);
    file->setName("it's");
    file->setData("a\\b");
    bridge->loadProgram(*file, false);
    // The line and paragraph separators may stand unescaped in JSON, but older JavaScript did not
    // allow them inside string literals.
    const QString separator = QString(QChar(0x2028)) + QChar(0x2029);
    bridge->keyboardCommand("insert", "it's a\\");
    bridge->keyboardCommand("snippet", "line\nbreak" + separator + "`${x}`");
    bridge->runtimeError(std::nullopt);
    // Of this error the page gets the message and the line number from the extra values; the
    // column, which is not given, becomes -1. The domain and code are not passed on.
    bridge->runtimeError(Error("RobotManager", 30000, "x is \"undefined\"", {}, {{"ProgramError_LineNumber", 3}}));
    // Robot type 0 reaches the page as a call with no arguments at all, not as null: see args(5).
    bridge->setConnectedRobot(0);
    bridge->setConnectedRobot(RobotTypeTX5D, true);
    // "low" is the value of LOW_VOLUME in the fixture's own AudioState table, so the bridge must
    // use the page's constant.
    bridge->setAudioState(true);
    bridge->updateProgramField("identifier", "new-id");

    const QJsonArray recorded = calls();
    const auto args = [&](int index) { return recorded.at(index).toObject().value("args").toArray(); };
    // One load, two keyboard commands, two errors, two robots, one audio state and one field make
    // nine.
    ASSERT_EQ(recorded.size(), 9);
    EXPECT_EQ(args(0).at(0).toObject().value("name"), "it's");
    EXPECT_EQ(args(0).at(0).toObject().value("data"), "a\\b");
    EXPECT_EQ(args(0).at(1), false);
    EXPECT_EQ(args(1), (QJsonArray{"insert", "it's a\\"}));
    EXPECT_EQ(args(2), (QJsonArray{"snippet", "line\nbreak" + separator + "`${x}`"}));
    EXPECT_EQ(args(3), QJsonArray{QJsonValue::Null});
    EXPECT_EQ(args(4).at(0).toObject(), (QJsonObject{{"line", 3}, {"column", -1}, {"message", "x is \"undefined\""}}));
    EXPECT_TRUE(args(5).isEmpty());
    EXPECT_EQ(args(6), (QJsonArray{QJsonObject{{"id", 105}, {"name", "Virtual TX-5D"}}, true}));
    EXPECT_EQ(args(7), QJsonArray{"low"});
    EXPECT_EQ(args(8), (QJsonArray{"identifier", "new-id"}));
}

// Texts that a script literal escapes, and a character of two code units, over and over: wherever a
// part ends, it ends beside or inside one of them.
QString awkwardText(qsizetype length) {
    // The %1 is there because QString::arg would treat it as a placeholder if a script were filled
    // in that way.
    const QString awkward = QStringLiteral("\"\\") + QChar(0x2028) + QChar(0x2029) + QString::fromUcs4(U"\U0001F600") +
                            QStringLiteral("\n\t'</script>\u00e9%1");
    // Only whole copies are added, so the result can be longer than asked: one copy is 21 code
    // units, and 60 gives 63.
    QString text;
    while (text.size() < length) text += awkward;
    return text;
}

TEST_F(EditorBridgeWebTest, AProgramInPartsArrivesExactlyWhereverItsPartsEnd) {
    makeBridge();
    calls();
    const QString data = awkwardText(60);
    const QJsonObject record{{"name", "it's %2"}, {"data", data}, {"program_type", "text"}};
    // A length of 1 cuts between every two code units, also inside the surrogate pair; 1000 is
    // longer than this record, so nothing needs cutting.
    for (const qsizetype partLength : {1, 2, 3, 4, 7, 1000}) {
        const QStringList scripts = EditorCalls::loadProgramInParts(record, true, partLength, partLength);
        QStringList errors;
        int answers = 0;
        for (const QString& script : scripts)
            bridge->webView()->evaluateJavaScript(script, [&](const std::optional<Error>& error) {
                ++answers;
                if (error) errors.append(error->message());
            });
        // All scripts must have answered before the record is read, since the program reaches the
        // page only when its parts are together.
        spinUntil([&] { return answers == scripts.size(); });
        EXPECT_EQ(errors, QStringList{}) << partLength;
        // Reading also empties the record, so each part length starts from nothing.
        const QJsonArray recorded = calls();
        ASSERT_EQ(recorded.size(), 1) << partLength;
        const QJsonArray args = recorded.at(0).toObject().value("args").toArray();
        EXPECT_EQ(args.at(0).toObject(), record) << partLength;
        EXPECT_EQ(args.at(1), true);
    }
}

// A load whose parts are overtaken by another's is refused whole; the other opens as it was sent.
TEST_F(EditorBridgeWebTest, TheProgramsOfTwoLoadsInPartsNeverMix) {
    makeBridge();
    calls();
    const QJsonObject first{{"name", "first"}, {"data", awkwardText(30)}};
    const QJsonObject second{{"name", "second"}, {"data", "second:" + awkwardText(30)}};
    const QStringList a = EditorCalls::loadProgramInParts(first, false, 1, 4);
    const QStringList b = EditorCalls::loadProgramInParts(second, false, 2, 5);
    // The rows below cut the first load after two scripts and before its last two; with at least
    // five, those cuts stay apart.
    ASSERT_GT(a.size(), 4);
    // Each row is one order in which the scripts of both loads reach the page. In the first, two
    // scripts of `a` run, then the start of `b`, then the rest of each. In the third, the script
    // before the last of `a` is left out, so its closing script has to notice the gap by itself.
    const struct {
        const char* order;
        QStringList scripts;
    } rows[] = {
        {"the second starts inside the first", a.mid(0, 2) + b.mid(0, 1) + a.mid(2) + b.mid(1)},
        {"the second whole before the first's end", a.mid(0, a.size() - 1) + b + a.mid(a.size() - 1)},
        {"the first's last part lost", a.mid(0, a.size() - 2) + a.mid(a.size() - 1) + b},
    };
    for (const auto& row : rows) {
        QStringList refused;
        int answers = 0;
        for (const QString& script : row.scripts)
            bridge->webView()->evaluateJavaScript(script, [&, script](const std::optional<Error>& error) {
                ++answers;
                // Only failures of scripts that call Editor.loadProgram count; an error from a
                // script that merely carries a part is left out of the list.
                if (error && script.contains("Editor.loadProgram")) refused.append(script.contains("second") ? "second" : "first");
            });
        spinUntil([&] { return answers == row.scripts.size(); });
        EXPECT_EQ(refused, QStringList{"first"}) << row.order;
        const QJsonArray recorded = calls();
        // One call in the record means that the refused load never reached Editor.loadProgram, not
        // even with a damaged program.
        ASSERT_EQ(recorded.size(), 1) << row.order;
        EXPECT_EQ(recorded.at(0).toObject().value("args").toArray().at(0).toObject(), second) << row.order;
    }
}

// Through the bridge, a large program goes in parts, and the calls made after it wait for it.
TEST_F(EditorBridgeWebTest, LargeProgramsArriveWholeAndInTheOrderOfTheCalls) {
    makeBridge();
    calls();
    auto large = ProgramFileModel::initWithType(2);
    // Rounded up to whole copies, this is 614,418 code units.
    large->setData(awkwardText(600 * 1024));
    auto small = ProgramFileModel::initWithType(2);
    small->setData("small");
    bridge->loadProgram(*large, false);
    // A small program between two large ones would arrive first if it did not wait for the parts
    // ahead of it.
    bridge->loadProgram(*small, false);
    bridge->loadProgram(*large, true);
    bridge->keyboardCommand("insert", "x");
    QJsonArray recorded;
    // Each check asks for a full report, which empties the record, and the first one that is not
    // empty ends the wait. All four calls must therefore be in that single report.
    spinWithQueue([&] {
        recorded = calls();
        return !recorded.isEmpty();
    });
    ASSERT_EQ(recorded.size(), 4);
    const auto args = [&](int index) { return recorded.at(index).toObject().value("args").toArray(); };
    EXPECT_EQ(args(0).at(0).toObject().value("data").toString(), *large->data());
    EXPECT_EQ(args(1).at(0).toObject().value("data"), "small");
    EXPECT_EQ(args(2).at(0).toObject().value("data").toString(), *large->data());
    EXPECT_EQ(args(2).at(1), true);
    EXPECT_EQ(args(3), (QJsonArray{"insert", "x"}));
}

TEST_F(EditorBridgeWebTest, PageMessagesAreCarriedOutInArrivalOrder) {
    makeBridge();
    echo("'setRobotLED', 'BACK', 128");
    echo("'setRobotLED', 'BACK', {r: 255, g: 0, b: 0}");
    echo("'playRobotAnimation', '{\"fps\": 4}'");
    echo("'showHelpContent', 'ignored'");
    echo("'openUrl', 'https://www.kuldar.invalid/a'");
    echo("'programLoadError', 3");
    // The two owner calls come from the last two messages sent, so once both are there the robot's
    // messages before them have been handled too.
    spinWithQueue([&] { return owner->calls.size() >= 2; });
    // The same message sets a brightness when given a number and a colour when given r, g and b.
    // The animation's text is parsed and written out again, which removes the space after the
    // colon. showHelpContent leaves no entry in either list.
    EXPECT_EQ(robot.calls, (QStringList{"setRobotBackLEDBrightness 128", "setRobotBackLED #ff0000", R"(playLedMatrixAnimation {"fps":4})"}));
    EXPECT_EQ(owner->calls, (QStringList{"openURL https://www.kuldar.invalid/a \"\"", "programLoadError 3"}));
}

TEST_F(EditorBridgeWebTest, MessagesOfAnotherPageAreDropped) {
    makeBridge();
    UserContentController& controller = bridge->webView()->userContentController();
    bridge->didReceiveScriptMessage(controller, ScriptMessage{"programLoaded", QJsonArray{}, QUrl("https://elsewhere.invalid/")});
    // The queue runs before the check, so a message that had been accepted would show by now.
    queue.runUntilIdle();
    EXPECT_TRUE(owner->calls.isEmpty());
    // The same message with the bridge's own page address goes through, which leaves the address
    // as the reason the first was dropped.
    bridge->didReceiveScriptMessage(controller, ScriptMessage{"programLoaded", QJsonArray{}, bridge->pageUrl()});
    queue.runUntilIdle();
    EXPECT_EQ(owner->calls, QStringList{"programLoaded"});
}

TEST_F(EditorBridgeWebTest, PingHearsThePageErrorOrItsSilence) {
    makeBridge();
    EXPECT_FALSE(ping());
    bridge->webView()->evaluateJavaScript("window.failPing = true;");
    const std::optional<Error> broken = ping();
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->message().contains("canvas broken")) << broken->message().toStdString();

    std::vector<int> codes;
    bridge->pingCanvas([&](const std::optional<Error>& error) { codes.push_back(error ? error->code() : 0); });
    // Moves the queue's clock by the whole time limit instead of waiting for it. The callback must
    // then have run exactly once, with the timeout's code.
    queue.advance(WebView::scriptTimeout);
    EXPECT_EQ(codes, std::vector<int>{WebView::ScriptTimedOut});
}

TEST_F(EditorBridgeWebTest, FinishLetsGoOnceTheProgramIsUnloaded) {
    makeBridge();
    bridge->finish();
    EXPECT_TRUE(bridge->webView()) << "the page is kept until unloadProgram has run";
    spinWithQueue([&] { return !bridge->webView(); });
    EXPECT_FALSE(bridge->webView());
    EXPECT_FALSE(bridge->appBridge());
    // Nothing is waited for after this ping, so the error has to be given before pingCanvas
    // returns.
    std::optional<Error> late;
    bridge->pingCanvas([&](const std::optional<Error>& error) { late = error; });
    EXPECT_TRUE(late) << "calls after finish fail at once";
}

TEST_F(EditorBridgeWebTest, OnlyASnippetPageTakesTheLargerFont) {
    makeBridge(false, true);
    // Asking for the larger font is not enough; the owner must also say that it shows a snippet.
    EXPECT_FALSE(report().value("seen").toObject().value("fontPatched").toBool());
    owner->snippet = true;
    // The patch is looked for during init, so the page must load again after the owner's answer
    // changes.
    bridge->loadWebView();
    waitUntilReady(2);
    EXPECT_TRUE(report().value("seen").toObject().value("fontPatched").toBool());
}

}  // namespace
// The pool outlives a test: each leaves it switched off.
class KeptEditorPageTest : public EditorBridgeWebTest {
protected:
    // The order matters: when a bridge ends, its page goes back to the pool, and switching the
    // pool off then drops that page. The other way round, the page would come back to a pool
    // already switched off.
    ~KeptEditorPageTest() override {
        bridge.reset();
        pool.setEnabled(false);
    }
    // A page that has loaded before it is taken is set up on the main queue's next turn.
    void makeBridgeOnKeptPage() {
        bridge = std::make_unique<EditorBridge>(owner, false, false, &container, [this] { ++ready; }, services());
        // Waiting has to run the queue as well, which waitUntilReady does not do.
        spinWithQueue([&] { return ready >= 1; });
        ASSERT_EQ(ready, 1);
    }

    EditorPagePool& pool = EditorPagePool::shared();
};

TEST_F(KeptEditorPageTest, AKeptPageGoesFromEditorToEditorLoadedAfreshAndAnswersTheEditorThatHoldsIt) {
    pool.prepare();
    spinUntil([&] { return pool.isKeptPageLoaded(); });
    makeBridgeOnKeptPage();
    WebView* const page = bridge->webView();
    // A page in use no longer counts as kept.
    EXPECT_FALSE(pool.hasKeptPage());
    ASSERT_EQ(calls().size(), 1);

    bridge.reset();
    ASSERT_TRUE(pool.hasKeptPage());
    // The page is loaded again after it comes back, and the next editor waits for that here.
    spinUntil([&] { return pool.isKeptPageLoaded(); });
    // The helper waits for a count of 1, which the first editor had already reached.
    ready = 0;
    makeBridgeOnKeptPage();
    // The same web view is used again, not a new one that happens to be loaded.
    EXPECT_EQ(bridge->webView(), page);
    // A document of its own: only this editor's set-up, and its messages reach this editor.
    const QJsonArray recorded = calls();
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded.at(0).toObject().value("name"), "init");
}

TEST_F(KeptEditorPageTest, TheKeptPageIsMadeOnlyOnceTheFirstScreenIsUpAndTheApplicationIsQuiet) {
    bool firstScreen = false;
    pool.prepareWhenIdle([&] { return firstScreen; });
    // However much time passes, no page is made while the first screen is missing.
    queue.advance(std::chrono::seconds(10));
    EXPECT_FALSE(pool.hasKeptPage());
    firstScreen = true;
    // Pins the moment from both sides: one millisecond before 100 plus idleMilliseconds there is
    // no page yet, and the single millisecond added next brings it.
    queue.advance(std::chrono::milliseconds(100 + EditorPagePool::idleMilliseconds - 1));
    EXPECT_FALSE(pool.hasKeptPage());
    queue.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(pool.hasKeptPage());
    // Switching the pool off also drops the page it holds, which the fixture's destructor relies
    // on.
    pool.setEnabled(false);
    EXPECT_FALSE(pool.hasKeptPage());
}

}  // namespace kuldar::test
