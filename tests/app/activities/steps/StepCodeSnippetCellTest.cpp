// A step's code snippet on the real editor page in QtWebEngine.
#include "app/activities/steps/SnippetBridge.h"
#include "app/activities/steps/StepCodeSnippetCollectionViewCell.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/program/editor/EditorBridge.h"
#include "app/platform/web/WebView.h"
#include "app/foundation/util/ApplicationLinks.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"
#include "tests/app/activities/steps/StepCellsFixture.h"
#include "tests/support/RecordingUrlOpener.h"

namespace kuldar {
namespace {

class RecordingSnippets : public StepCodeSnippetCellDelegate {
public:
    void codeSnippetCellDidTapCopyForCodeSnippet(const QString& codeSnippet) override { copied.append(codeSnippet); }
    void codeSnippetCellProgramLoadedForCell(StepCodeSnippetCollectionViewCell* cell) override {
        loaded.append(cell);
        cell->checkProgramCompatibility();
    }
    QStringList copied;
    QList<StepCodeSnippetCollectionViewCell*> loaded;
};

class SnippetCell : public test::StepCellsFixture {
protected:
    ~SnippetCell() override { StepCodeSnippetCollectionViewCell::setConnectedRobotType({}); }

    // A cell shown in `window`, with no robot connected.
    static StepCodeSnippetCollectionViewCell* shownCell(Window& window) {
        StepCodeSnippetCollectionViewCell::setConnectedRobotType([] { return 0; });
        auto* cell = new StepCodeSnippetCollectionViewCell(&window);
        cell->resize(420, 160);
        window.show();
        return cell;
    }
    // Runs `script` on the cell's page once it can: what the script throws (as a text), or empty.
    QString pageAnswer(StepCodeSnippetCollectionViewCell& cell, const QString& script) {
        std::optional<QString> answer;
        cell.editorBridge()->webView()->evaluateJavaScript(
            script, [&](const std::optional<Error>& error) { answer = error ? error->message() : QString(); });
        settleUntil([&] { return answer.has_value(); });
        return answer.value_or(QString());
    }
};

TEST_F(SnippetCell, ASnippetIsAReadOnlyTextProgramAfterASemicolon) {
    RecordingSnippets delegate;
    Window window;
    StepCodeSnippetCollectionViewCell* cell = shownCell(window);
    EXPECT_TRUE(cell->editorBridge()->readOnly());
    EXPECT_EQ(cell->codeCopyButton()->titleForState(Button::Normal), "Copy Code");
    struct Case {
        QString snippet;
        CanvasActivityDisplayMode mode;
        QString data;
        bool largerFont;
    };
    const QList<Case> cases = {
        {"roll(0, 50, 1);", CanvasActivityDisplayMode::Split, ";roll(0, 50, 1);", false},
        {"", CanvasActivityDisplayMode::StepsOnly, ";", true},
        {"await delay(1);\nstop();", CanvasActivityDisplayMode::EditorOnly, ";await delay(1);\nstop();", false},
    };
    for (const Case& c : cases) {
        cell->configureForCodeSnippet(c.snippet, &delegate, c.mode);
        ASSERT_TRUE(cell->programFile());
        EXPECT_EQ(cell->programFile()->data(), c.data);
        EXPECT_EQ(cell->programFile()->programTypeValue(), 2);
        EXPECT_EQ(cell->editorBridge()->increaseFont(), c.largerFont) << int(c.mode);
    }
    cell->configureForCodeSnippet("roll(0, 50, 1);", &delegate, CanvasActivityDisplayMode::Split);
    cell->codeCopyButton()->click();
    EXPECT_EQ(delegate.copied, QStringList{"roll(0, 50, 1);"});

    // The page becomes ready, takes the snippet and says it has loaded it.
    settleUntil([&] { return cell->codeMirrorLoaded() && !delegate.loaded.isEmpty(); });
    EXPECT_TRUE(cell->codeMirrorLoaded());
    ASSERT_FALSE(delegate.loaded.isEmpty());
    EXPECT_EQ(delegate.loaded.first(), cell);
    // The page shows the code itself, not the ";" that marks the data as a text program's.
    EXPECT_EQ(pageAnswer(*cell, "throw String(document.querySelector('textarea').value);"), "roll(0, 50, 1);");
    // A snippet runs nothing: no output area under it, the code has the page.
    EXPECT_EQ(pageAnswer(*cell, "throw getComputedStyle(document.getElementById('output')).display + ' ' +"
                                " (document.getElementById('code').getBoundingClientRect().height > 20);"),
              "none true");
}

// The list configures its cells again at every layout pass, and a font size may change while the
// page loads: the page still becomes ready and shows the snippet, and another snippet then shows
// without the page loading again.
TEST_F(SnippetCell, ASnippetConfiguredAgainAndAgainIsShown) {
    RecordingSnippets delegate;
    Window window;
    StepCodeSnippetCollectionViewCell* cell = shownCell(window);
    const auto shownCode = [&] {
        return pageAnswer(*cell, "throw String(document.querySelector('textarea') ? document.querySelector('textarea').value : '');");
    };
    // A new font size reloads the page while its first load is under way.
    cell->configureForCodeSnippet("roll(0, 50, 1);", &delegate, CanvasActivityDisplayMode::StepsOnly);
    settleUntil([&] {
        cell->configureForCodeSnippet("roll(0, 50, 1);", &delegate, CanvasActivityDisplayMode::Split);
        return cell->codeMirrorLoaded() && !delegate.loaded.isEmpty();
    });
    EXPECT_EQ(shownCode(), "roll(0, 50, 1);");

    // A mark on the document tells whether it is still the same page.
    pageAnswer(*cell, "window.keptPage = true;");
    cell->configureForCodeSnippet("stop();", &delegate, CanvasActivityDisplayMode::Split);
    settleUntil([&] { return shownCode() == "stop();"; });
    EXPECT_EQ(pageAnswer(*cell, "throw String(window.keptPage === true);"), "true") << "the same font size keeps the page";
}

TEST_F(SnippetCell, ThePageLinksAreCheckedWhateverTheirTitle) {
    test::InstalledUrlOpener browser;
    QList<QUrl> inApplication;
    ApplicationLinks::install([&](const QUrl& url) {
        inApplication.append(url);
        return true;
    });
    SnippetBridge bridge(nullptr);
    bridge.openURL(QUrl("https://docs.invalid/roll"), "Roll");
    bridge.openURL(QUrl("https://docs.invalid/stop"), "");
    bridge.openURL(QUrl("file:///home/learner/.ssh/id_rsa"), "Key");
    bridge.openURL(QUrl("kuldar-quev://programs/5"), "");
    bridge.programLoaded();  // no cell: nothing to tell
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl("https://docs.invalid/roll"), QUrl("https://docs.invalid/stop")}));
    EXPECT_EQ(inApplication, QList<QUrl>{QUrl("kuldar-quev://programs/5")});
    EXPECT_TRUE(bridge.isSnippetBridge());
    ApplicationLinks::install({});
}

}  // namespace
}  // namespace kuldar
