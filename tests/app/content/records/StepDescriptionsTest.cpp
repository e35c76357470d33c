// A step's description and hint cut into text and code blocks, the styled text of a block under
// each theme, and the step's other files downloaded from the fake content service.
#include "app/content/records/StepModel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/platform/Error.h"
#include "tests/support/SpinUntil.h"
#include "tests/support/content/FakeContentService.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// "T:text" or "S:code" per block.
QStringList kinds(const StepDescriptionList& blocks) {
    // Flattens blocks into strings so that a whole cut can be compared in one expectation. A "?"
    // shows a block that is neither text nor holds any code.
    QStringList found;
    for (const auto& block : blocks)
        found << (block->isText() ? "T:" + block->attributedTextDescription()->toPlainText() : "S:" + block->codeSnippet().value_or("?"));
    return found;
}

// The character format at the first occurrence of `text`.
QTextCharFormat formatAt(const QTextDocument& document, const QString& text) {
    // A cursor reports the format of the character before it, so it is placed one past the start
    // of the match. In "plain inner bold", "inner" starts at 6 and the cursor goes to 7, which
    // reads the "i". Placed at 6 it would read the blank before the word. Only the first match
    // counts, so the words looked up must not occur earlier in the text.
    QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor at(found);
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

// Each row gives the HTML and the blocks expected from it, in order. Only a lower-case pre tag
// with the class code-snippet makes a snippet; a capital PRE or another class ends up as text.
// References are decoded in snippets too, but an unknown one such as &nosuch; stays as written.
// Line breaks and indentation inside a snippet are kept, while text holding nothing but blanks
// between snippets makes no block.
TEST(StepDescriptions, TheDescriptionIsCutIntoTextAndSnippets) {
    const struct {
        const char* name;
        QString html;
        QStringList blocks;
    } cases[] = {
        {"text around a snippet, references decoded", R"(a<pre class="code-snippet">x &amp;&amp; y</pre>b)", {"T:a", "S:x && y", "T:b"}},
        {"a snippet alone", R"(<pre class="code-snippet">go();</pre>)", {"S:go();"}},
        {"two snippets in a row, nothing between", R"(<p>one</p><pre class="code-snippet">a</pre><pre class="code-snippet">b</pre><p>two</p>)",
         {"T:one", "S:a", "S:b", "T:two"}},
        {"a snippet over lines, blanks kept", "<pre class=\"code-snippet\">if (x) {\n    go();\n}</pre>", {"S:if (x) {\n    go();\n}"}},
        {"a pre of another class is text", R"(<pre class="other">keep &lt;me&gt;</pre>)", {"T:keep <me>"}},
        {"the class is case-sensitive", R"(<PRE class="code-snippet">up</PRE>)", {"T:up"}},
        {"numeric and named references", R"(<pre class="code-snippet">&lt;&#62;&#x41;&copy;&nosuch;</pre>)", {"S:<>A\u00A9&nosuch;"}},
        {"blank runs are dropped", "<p> </p><pre class=\"code-snippet\">a</pre>\n<pre class=\"code-snippet\">b</pre>", {"S:a", "S:b"}},
        {"nothing", "", {}},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's name
    // tells which one it was.
    for (const auto& c : cases) EXPECT_EQ(kinds(StepModel::descriptionsFromString(c.html)), c.blocks) << c.name;
}

TEST(StepDescriptions, TheStepReadsItsKeysAndCutsDescriptionAndHint) {
    const auto step = StepModel::fromJson(QJsonObject{
        {"id", "s1"},
        {"title", "Lights"},
        {"order", 2},
        {"description", R"(Turn <pre class="code-snippet">setColor()</pre> on)"},
        {"hint", "<b>Look</b> up"},
        {"others", QJsonArray{"https://files.invalid/a.pdf"}},
        {"images", QJsonArray{"https://img.invalid/old.png"}},
        {"images_thumbnail", QJsonArray{"https://img.invalid/small.png"}},
        {"images_add_sizes", QJsonArray{QJsonObject{{"regular", QJsonObject{{"url", "http://img.invalid/r.png"}}}}}}});
    // The blank after "Turn" stays, but the one before "on" is gone, since it opens a text block
    // of its own.
    EXPECT_EQ(kinds(step->stepDescriptions()), (QStringList{"T:Turn ", "S:setColor()", "T:on"}));
    EXPECT_EQ(kinds(step->stepHints()), QStringList{"T:Look up"});
    EXPECT_EQ(step->stepDescription(), R"(Turn <pre class="code-snippet">setColor()</pre> on)") << "kept as it came";
    EXPECT_EQ(step->otherFiles(), QStringList{"https://files.invalid/a.pdf"});
    // The three image keys feed three separate members: "images" the old list, "images_thumbnail"
    // the small ones, and "images_add_sizes" the sized images from which the hero image comes.
    EXPECT_EQ(step->imagesOld().toList().size(), 1);
    EXPECT_EQ(step->smallImages().toList().size(), 1);
    ASSERT_TRUE(step->heroImage());
    // The address was given with http and is expected back with https.
    EXPECT_EQ(step->heroImage()->regular()->imageUrl(), "https://img.invalid/r.png");
    // description() is a one-line summary of the step and is not the same as stepDescription(),
    // which returns the raw HTML.
    EXPECT_EQ(step->description(), R"(Title: Lights, Description: Turn <pre class="code-snippet">setColor()</pre> on, ID: s1)");
}

// Code is on quevGray however it nests, links are quevBlue without underline, and the text
// takes the theme's colour, again after a theme change.
TEST(StepDescriptions, StyledTextFollowsTheRulesAndTheTheme) {
    // The installed source reads this local by reference, so assigning to it later switches the
    // theme for all blocks. In this test 1 is the dark theme and 2 the light one.
    int theme = 1;
    StepDescriptionModel::installThemeOptionSource([&] { return theme; });
    const auto block = StepDescriptionModel::textBlock(
        R"(<p>plain <code>inner <b>bold</b></code> <b>outer <code>deep</code></b> <a href="https://x.invalid">link</a></p>)");
    const QTextDocument& text = *block->attributedTextDescription();
    const QColor gray = TrovColor::quevGray();
    // The gray is a background and must reach code text in both nestings, bold inside code and
    // code inside bold, without spilling over to the bold text around it.
    EXPECT_EQ(formatAt(text, "inner").background().color(), gray);
    EXPECT_EQ(formatAt(text, "bold").background().color(), gray) << "a bold inside a code";
    EXPECT_EQ(formatAt(text, "deep").background().color(), gray) << "a code inside a bold";
    EXPECT_NE(formatAt(text, "plain").background().color(), gray);
    EXPECT_NE(formatAt(text, "outer").background().color(), gray);
    EXPECT_EQ(formatAt(text, "link").foreground().color(), QColor(TrovColor::quevBlue()));
    EXPECT_FALSE(formatAt(text, "link").fontUnderline());
    EXPECT_EQ(formatAt(text, "plain").foreground().color(), QColor(TrovColor::quevLightGray())) << "dark theme";
    // A Qt font sized in pixels reports a point size of -1, so the check takes whichever unit was
    // set and expects 16 in it.
    EXPECT_EQ(text.defaultFont().pointSizeF() > 0 ? text.defaultFont().pointSizeF() : text.defaultFont().pixelSize(), 16);

    theme = 2;
    block->updateTextDescriptionColor();
    // The document is fetched from the block again instead of through the earlier reference, so
    // the check also holds if the update replaced the document.
    EXPECT_EQ(formatAt(*block->attributedTextDescription(), "plain").foreground().color(), QColor(TrovColor::quevBlack())) << "light theme";
    const auto snippet = StepDescriptionModel::snippetBlock("go();");
    snippet->updateTextDescriptionColor();
    EXPECT_FALSE(snippet->attributedTextDescription()) << "a snippet stays a snippet";

    // This step is built under the light theme and updated under the dark one, so the light gray
    // below can only come from updateStepDescriptions(). Both the description and the hint are
    // checked because they are separate lists.
    auto step = StepModel::fromJson(QJsonObject{{"description", "<p>now</p>"}, {"hint", "<p>hint</p>"}});
    theme = 1;
    step->updateStepDescriptions();
    EXPECT_EQ(formatAt(*step->stepDescriptions().first()->attributedTextDescription(), "now").foreground().color(),
              QColor(TrovColor::quevLightGray()));
    EXPECT_EQ(formatAt(*step->stepHints().first()->attributedTextDescription(), "hint").foreground().color(),
              QColor(TrovColor::quevLightGray()));
    // The source refers to a local of this test and must be removed before it goes out of scope,
    // or a later test that styles text would read a dead variable.
    StepDescriptionModel::installThemeOptionSource(nullptr);
}

// Runs downloads against a local fake service and a temporary files root. The scripted replies
// cover two different files with the same name, a missing file, and one that ends too early.
class StepFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp() makes GoogleTest skip the test body, so no test runs against
        // a service that is not listening.
        ASSERT_GT(service.listen(), 0);
        StepModel::setFilesRoot(folder.path());
        service.script("GET", "/files/a/guide.pdf", FakeReply::raw(200, "application/pdf", "first guide"));
        service.script("GET", "/files/b/guide.pdf", FakeReply::raw(200, "application/pdf", "second guide"));
        service.script("GET", "/files/missing.pdf", FakeReply::raw(404, "text/plain", "no"));
        // The header promises 100 bytes but the body has only 10, so the transfer ends 90 bytes
        // short although the status itself is no error.
        service.script("GET", "/files/cut.pdf", FakeReply::inChunks("application/pdf", {"half of it"}).withHeader("Content-Length", "100"));
    }
    // The files root is static and would otherwise go on naming a folder that is deleted with this
    // fixture.
    void TearDown() override { StepModel::setFilesRoot({}); }

    // Waits for the future and gives the error's message, or nothing on success. An error with an
    // empty message still counts as a failure, because the optional then holds a value.
    template <typename T>
    std::optional<QString> failureOf(QFuture<T> future) {
        // dropHeld() is called on every poll instead of once up front, because a request reaches
        // the service only while the loop is spinning.
        spinUntil([&] {
            service.dropHeld();
            return future.isFinished();
        });
        try {
            // The future is finished by now; this call is here because it rethrows the exception
            // stored in it.
            future.waitForFinished();
        } catch (const Error& error) {
            return error.message();
        }
        return std::nullopt;
    }
    static QByteArray read(const QUrl& url) {
        // The marker text keeps a file that cannot be opened apart from one that is empty.
        QFile file(url.toLocalFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QTemporaryDir folder;
    FakeContentService service;
};

TEST_F(StepFilesTest, FilesAreDownloadedOnceKeptApartAndCleanedUp) {
    const auto step = StepModel::fromJson(QJsonObject{{"id", "s-7"}});
    QList<double> progress;
    // The base address ends with a slash, so the path is appended without one and arrives as
    // "/files/a/guide.pdf".
    QFuture<QUrl> first = step->fileUrlForOtherFile(service.baseUrl() + "files/a/guide.pdf", [&](double f) { progress << f; });
    ASSERT_FALSE(failureOf(first));
    const QUrl local = first.result();
    EXPECT_EQ(read(local), "first guide");
    EXPECT_TRUE(local.toLocalFile().startsWith(QDir(folder.path()).filePath("steps/s-7/")));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_DOUBLE_EQ(progress.last(), 1.0);

    QFuture<QUrl> again = step->fileUrlForOtherFile(service.baseUrl() + "files/a/guide.pdf", {});
    // No event loop runs between the call and this check, so the future has to come back already
    // finished.
    EXPECT_TRUE(again.isFinished()) << "a file here resolves at once";
    EXPECT_EQ(again.result(), local);
    EXPECT_EQ(service.count("GET", "/files/a/guide.pdf"), 1);

    // Both addresses end in guide.pdf, so a local name made from the last part alone would return
    // the first guide here.
    QFuture<QUrl> other = step->fileUrlForOtherFile(service.baseUrl() + "files/b/guide.pdf", {});
    ASSERT_FALSE(failureOf(other));
    EXPECT_NE(other.result(), local) << "same name, another file";
    EXPECT_EQ(read(other.result()), "second guide");

    step->cleanupFiles();
    EXPECT_FALSE(QDir(QDir(folder.path()).filePath("steps/s-7")).exists());
    // The same address now has to cause a second request. This shows that the clean-up also ends
    // the shortcut for files already present, and that the folder is created again when needed.
    ASSERT_FALSE(failureOf(step->fileUrlForOtherFile(service.baseUrl() + "files/a/guide.pdf", {})));
    EXPECT_EQ(service.count("GET", "/files/a/guide.pdf"), 2) << "downloaded again after the clean-up";
}

TEST_F(StepFilesTest, ABrokenDownloadIsNeverKept) {
    const auto step = StepModel::fromJson(QJsonObject{{"id", "s-8"}});
    // One download fails by its status and the other by its length; neither may leave a partial
    // file that a later call would take for the finished one.
    for (const char* path : {"files/missing.pdf", "files/cut.pdf"}) {
        EXPECT_TRUE(failureOf(step->fileUrlForOtherFile(service.baseUrl() + path, {}))) << path;
        // An absent folder counts as empty too, so the check does not depend on whether the step's
        // folder was created.
        EXPECT_TRUE(QDir(step->stepFilePath()).isEmpty()) << path;
    }
    EXPECT_TRUE(failureOf(step->fileUrlForOtherFile("file:///etc/passwd", {}))) << "only the web";
}

// Identifiers from the service never lead out of "steps", and cleaning up deletes only there.
TEST_F(StepFilesTest, TheFolderStaysInsideSteps) {
    const QString steps = QDir(folder.path()).filePath("steps");
    // This neighbour of "steps" is what a plain join with "../keep" would lead to, and so what
    // cleaning up would then delete.
    QDir().mkpath(QDir(folder.path()).filePath("keep"));
    // An empty identifier or "/" joined as it stands would name "steps" itself, ".." its parent,
    // and "a/b" a folder two levels down.
    for (const QString& identifier : {QString(""), QString(".."), QString("../keep"), QString("/"), QString("a/b")}) {
        const auto step = StepModel::fromJson(QJsonObject{{"id", identifier}});
        const QString path = step->stepFilePath();
        // The parent of the step's folder must be exactly "steps", which rules out both leaving it
        // and nesting deeper.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(steps).absoluteFilePath()) << identifier.toStdString();
        step->cleanupFiles();
        EXPECT_TRUE(QDir(QDir(folder.path()).filePath("keep")).exists()) << identifier.toStdString();
        // The test itself creates only "keep", so "steps" has to be made by the model and must
        // survive each clean-up.
        EXPECT_TRUE(QDir(steps).exists()) << identifier.toStdString();
    }
}

}  // namespace
}  // namespace kuldar::test
