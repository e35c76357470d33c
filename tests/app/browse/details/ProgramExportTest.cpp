// A program leaving the application: the ".lab" file written for sharing under its safe name, and
// the texts that go with it.
#include "app/content/records/ProgramModel.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/platform/Resources.h"
#include "app/browse/details/ProgramExporter.h"
#include "app/browse/details/HTMLSharingItemProvider.h"
#include "app/browse/details/NonHTMLSharingItemProvider.h"
#include "app/browse/details/ProgramShareTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// Colon, space, slash, newline and tab each become one underscore, with no merging of neighbours:
// "My: Program" has a colon and a space in a row and so gets two.
TEST(ProgramExport, TitlesBecomeSafeFileNamesInTheTemporaryFolder) {
    const struct {
        const char* title;
        const char* name;
    } rows[] = {
        {"My: Program", "My__Program.lab"},
        {"a/b", "a_b.lab"},
        {"two\nlines\tand tab", "two_lines_and_tab.lab"},
        {"Plain", "Plain.lab"},
    };
    for (const auto& row : rows) {
        const QString path = ProgramExporter::urlFromProgramTitle(row.title);
        EXPECT_EQ(QFileInfo(path).fileName(), row.name) << row.title;
        // Both sides go through an absolute path, so a trailing slash in the temporary folder's
        // name makes no difference.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(QDir::tempPath()).absolutePath()) << row.title;
    }
}

// The sharing record: the file's keys, the program's robots and media, and an image set built
// from the program's pictures when it has none; an earlier file of the name is replaced.
TEST(ProgramExport, TheSharingFileHoldsTheRecordAndReplacesAnEarlierOne) {
    const ProgramModelPtr program = ProgramModel::initWithTitle("Export: me", 2, false);
    // Code and challenge id belong to the program file, not to the program, yet both must turn up
    // at the top level of the written record.
    program->programFile()->setData("go();");
    program->programFile()->setChallengeId("c-1");
    program->setFullImage("https://cdn.example.org/full.png");
    program->setThumbnail("https://cdn.example.org/thumb.png");
    program->setRobots({RobotModelRecord::modelForForRobotType(2)});
    // The path is worked out from the title alone, so the test knows where the exporter will write
    // before it has written.
    const QString path = ProgramExporter::urlFromProgramTitle("Export: me");
    {
        // The block closes the earlier file before the export runs, so its bytes are on disk and
        // the handle is gone when the exporter opens the same path.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("old");
    }
    const std::optional<QUrl> written = ProgramExporter::writeLabFile(*program);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->toLocalFile(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The word "old" is no JSON. Had the earlier content stayed, parsing would give an empty
    // object and the value checks below would fail.
    const QJsonObject lab = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(lab.value("data").toString(), "go();");
    EXPECT_EQ(lab.value("challengeId").toString(), "c-1");
    EXPECT_EQ(lab.value("program_type").toString(), "text");
    // Only the full image and the thumbnail were set on the program, so this first entry with both
    // sizes was built by the exporter from those two.
    const QJsonObject images = lab.value("images").toArray().first().toObject();
    EXPECT_TRUE(images.contains("large"));
    EXPECT_TRUE(images.contains("thumbnail"));
    EXPECT_FALSE(lab.value("robots").toArray().isEmpty());
    // Frees the path, as the next step needs a folder of the same name there.
    QFile::remove(path);

    // A file that cannot be written is no file to share: none, rather than an earlier one's name.
    ASSERT_TRUE(QDir().mkpath(path));
    // A folder sits at the target path, so opening it for writing fails whoever runs the test, and
    // the result is empty.
    EXPECT_FALSE(ProgramExporter::writeLabFile(*program));
    QDir(path).removeRecursively();

    // The folder is already gone, so this refusal comes from the missing program file and not from
    // the path.
    program->setProgramFile(nullptr);
    EXPECT_FALSE(ProgramExporter::writeLabFile(*program));
}

// The title holds markup on purpose. Plain text must carry it as typed, while the HTML text must
// escape its angle brackets, or the title would turn bold in the mail instead of being read.
TEST(ProgramExport, ShareTextsNameTheProgramAndEscapeItsTitle) {
    // Both tests of the texts set this themselves, so neither relies on the other having run
    // first.
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    // The first argument is a full base address ending in a slash, to which the path with the
    // program's id is appended; the second is a bare host, which gets its scheme and path in the
    // texts.
    const ProgramShareTexts texts("https://api.example.org/", "www.example.org");
    auto program = ProgramModel::initWithTitle("<b>x</b>", 2, false);
    program->setIdentifier("12");
    EXPECT_EQ(texts.plainText(*program),
              "The \"<b>x</b>\" Program was shared with you: https://api.example.org/remixes/12\n\nDownload the app at https://www.example.org/d/");
    // The flag says whether the file goes along: true adds the sentence about opening the
    // attachment, false ends the sentence with a colon and goes on to the download link.
    EXPECT_EQ(texts.htmlText(*program, true),
              "<html><body>The \"&lt;b&gt;x&lt;/b&gt;\" Program was shared with you. Click the attachment to open it in the Kuldar Quev "
              "app.<br><br><a href=\"https://www.example.org/d/\">Download the app</a></body></html>");
    EXPECT_EQ(texts.htmlText(*program, false),
              "<html><body>The \"&lt;b&gt;x&lt;/b&gt;\" Program was shared with you: <br><br><a href=\"https://www.example.org/d/\">Download "
              "the app</a></body></html>");
    // Being public adds a website sentence to the HTML, with a link built from the identifier 12.
    program->setIsPublic(true);
    // indexOf gives -1 when the text is absent, so anything else means the sentence is there.
    EXPECT_NE(texts.htmlText(*program, false).indexOf("You can also view the program on the <a "
                                                      "href=\"https://api.example.org/remixes/12/\">website</a>."),
              -1);
    EXPECT_EQ(ProgramShareTexts::htmlSubject(), "Kuldar Quev: A Program was shared with you");
}

// The plain text goes everywhere but mail; the HTML text, with the attachment sentence when the
// file goes along, to mail only, with its subject.
TEST(ProgramExport, ShareItemsGiveEachDestinationItsText) {
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    const ProgramShareTexts texts("https://api.example.org/", "www.example.org");
    auto program = ProgramModel::initWithTitle("Square", 2, false);
    program->setIdentifier("12");
    // Both providers are made for the same program and flag, so for one destination exactly one of
    // them should have something to give.
    const auto plain = NonHTMLSharingItemProvider::initWithContent(program, true, texts);
    const auto html = HTMLSharingItemProvider::initWithContent(program, true, texts);
    EXPECT_EQ(plain.placeholder().toString(), texts.plainText(*program));
    EXPECT_EQ(html.placeholder().toString(), texts.htmlText(*program, true));
    for (ShareDestination destination : {ShareDestination::Messaging, ShareDestination::NearbyTransfer, ShareDestination::Posting}) {
        EXPECT_EQ(plain.itemForActivity(destination).toString(), texts.plainText(*program));
        // An invalid variant is how a provider says it has nothing for a destination; an empty
        // string would still count as a valid item.
        EXPECT_FALSE(html.itemForActivity(destination).isValid());
    }
    EXPECT_FALSE(plain.itemForActivity(ShareDestination::Mail).isValid());
    EXPECT_EQ(html.itemForActivity(ShareDestination::Mail).toString(), texts.htmlText(*program, true));
    EXPECT_EQ(html.subjectForActivity(ShareDestination::Mail), "Kuldar Quev: A Program was shared with you");
    // The subject comes from the HTML provider alone; the plain one answers with an empty string.
    EXPECT_TRUE(plain.subjectForActivity(ShareDestination::Mail).isEmpty());
    // Without the attachment the HTML wording changes, so the flag given at creation must reach
    // the placeholder too.
    EXPECT_NE(HTMLSharingItemProvider::initWithContent(program, false, texts).placeholder(), html.placeholder());
}

}  // namespace
}  // namespace kuldar
