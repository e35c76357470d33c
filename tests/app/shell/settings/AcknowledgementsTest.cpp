/*
 * Checks how the acknowledgements page turns a JSON list of components into text, and how the
 * shipped page looks when opened. The first tests write small files into a temporary folder and
 * pass their path straight to the static text function, so they need no screen. The last one
 * registers the settings scenes, opens the screen from its scene and reads the text back from the
 * view.
 */
#include "tests/app/ui/kit/controller/ControllerFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/Screenshot.h"

#include "app/platform/SceneRegistry.h"
#include "app/shell/settings/AcknowledgementsViewController.h"
#include "app/shell/settings/SettingsScenes.h"
#include "app/ui/kit/base/Storyboard.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>

namespace kuldar {
namespace {

using test::ControllerFixture;

class AcknowledgementsTest : public ControllerFixture {
protected:
    // Replaces the file's content at each call, so one test can go through several cases under the
    // same path. The file is closed, and so flushed, when the function returns, before the caller
    // reads it.
    QString write(const QByteArray& content) {
        const QString path = folder.filePath(QStringLiteral("Acknowledgements.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(AcknowledgementsTest, EachComponentWithNameAndTextGivesItsParagraph) {
    // Six entries, of which two count: an entry needs both a title and a text, and both must be
    // strings, so the number 7 as a title drops its entry. Entries that do not fit are passed over
    // without ending the list.
    const QString path = write(R"({"PreferenceSpecifiers": [
        {"Title": "A", "FooterText": "a"},
        {"Title": "Only a name"},
        {"FooterText": "Only a text"},
        "not an object",
        {"Title": 7, "FooterText": "a number for a name"},
        {"Title": "B", "FooterText": "b", "Type": "other keys are ignored"}
    ]})");
    // Each paragraph is the name, a line break, the text and an empty line; the last one ends in
    // the empty line too.
    EXPECT_EQ(AcknowledgementsViewController::acknowledgementsText(path), QStringLiteral("A\na\n\nB\nb\n\n"));
}

TEST_F(AcknowledgementsTest, AnUnreadableFileGivesAnEmptyPage) {
    EXPECT_EQ(AcknowledgementsViewController::acknowledgementsText(folder.filePath(QStringLiteral("missing.json"))), QString());
    EXPECT_EQ(AcknowledgementsViewController::acknowledgementsText(write(R"({"Title": "no list"})")), QString());
    EXPECT_EQ(AcknowledgementsViewController::acknowledgementsText(write(R"({"PreferenceSpecifiers": {"Title": "A"}})")), QString());
    // The capture starts after the first three cases, so it counts only the two below: JSON that
    // breaks off, and JSON whose top level is an array where an object is needed.
    const test::MessageCapture warnings(QtWarningMsg);
    EXPECT_EQ(AcknowledgementsViewController::acknowledgementsText(write("{\"PreferenceSpecifiers\": [")), QString());
    EXPECT_EQ(AcknowledgementsViewController::acknowledgementsText(write("[1, 2]")), QString());
    EXPECT_EQ(warnings.messages().size(), 2) << "a broken file is worth a line in the log";
}

// The shipped file names the application's own licence first, then the libraries and fonts it is
// built with.
TEST_F(AcknowledgementsTest, TheShippedPageOpensFromItsSceneAtTheTop) {
    // The scene can be instantiated only once it is registered.
    SettingsScenes::registerScenes(SceneRegistry::shared());
    auto* screen = Storyboard::main().instantiateAs<AcknowledgementsViewController>(QStringLiteral("Acknowledgements"));
    ASSERT_NE(screen, nullptr);
    screen->setTitle(QStringLiteral("Acknowledgements"));
    showInStack(screen, {600, 500});

    const QString text = screen->textView()->toPlainText();
    for (const char* component : {"Qt 6", "Qt WebEngine", "Chromium", "Qt HTTP Server", "QtKeychain", "GLib", "GStreamer", "rlottie", "SQLite",
                                  "QuaZip", "zlib", "JSON for Modern C++", "Roboto", "Montserrat", "GNU Lesser General Public License, version 3",
                                  "GNU General Public License, version 3", "Apache License, version 2.0"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(component))) << component;
    // The loop above accepts the components in any order; this is what fixes the application's own
    // entry at the top.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Kuldar Quev\n"))) << "the application's own licence comes first";
    EXPECT_TRUE(text.contains(QStringLiteral("either version 3 of the License, or (at your option) any later version")));
    // Checked on the screen's own text, where the empty line after the last paragraph shows that
    // the whole list was put together.
    EXPECT_TRUE(screen->text()->endsWith(QStringLiteral("\n\n")));
    // Filling a text view can leave it scrolled down, so the position is checked once the page is
    // laid out in a window smaller than its text.
    EXPECT_EQ(screen->textView()->verticalScrollBar()->value(), 0);
    test::screenshot(*window, QStringLiteral("acknowledgements"));
}

}  // namespace
}  // namespace kuldar
