// Program files opened with the application: what a ".lab" file must hold to become a program,
// the Inbox an opened file is copied into, and the import run into a real content store, with
// valid, invalid, empty and odd files side by side.
#include "app/programs/ProgramImporter.h"
#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreSession.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "tests/app/content/ContentFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <algorithm>

namespace kuldar::test {
namespace {

class ProgramImporterTest : public ContentFixture {
protected:
    void SetUp() override {
        accounts.onlineAndAuthorized = false;
        manager = makeManager();
        settle();
        ASSERT_TRUE(manager->store());
    }
    QString write(const QString& name, const QByteArray& content) {
        QDir().mkpath(path("files"));
        const QString at = path("files/" + name);
        QFile file(at);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return at;
    }
    QString inbox() const { return path("data/Inbox"); }
    QStringList titles() {
        QStringList found;
        const StoreResults all = manager->store()->objects(programModelClassName).sorted({{"title"}});
        for (qsizetype i = 0; i < all.count(); ++i) found << all.at(i)->value("title").toString();
        return found;
    }

    std::unique_ptr<CountingContentManager> manager;
    ProgramImporter importer{path("data/Inbox")};
};

const QByteArray square = R"({"identifier": "77", "name": "Square", "data": "go();", "program_type": "text"})";

// What a file must hold: a JSON object with "data" and "identifier". Whatever it holds, the file
// goes when asked; the program is always new here.
TEST_F(ProgramImporterTest, AProgramFileNeedsDataAndAnIdentifierAndIsAlwaysANewProgram) {
    const struct {
        const char* name;
        QByteArray content;
        bool program;
    } rows[] = {
        {"not JSON", "{ not json", false},
        {"a list", "[1, 2]", false},
        {"empty", "", false},
        {"no data", R"({"identifier": "1", "name": "x"})", false},
        {"no identifier", R"({"data": "x", "name": "x"})", false},
        {"empty data", R"({"identifier": "", "data": ""})", true},
        {"whole", square, true},
    };
    for (const auto& row : rows) {
        const QString file = write("case.lab", row.content);
        const ProgramModelPtr program = ProgramImporter::programFromLabFile(file, true);
        EXPECT_EQ(bool(program), row.program) << row.name;
        EXPECT_FALSE(QFileInfo::exists(file)) << row.name << ": removed either way";
        if (!program) continue;
        EXPECT_NE(program->identifier(), "77") << row.name;
        EXPECT_FALSE(QUuid::fromString(program->identifier().value_or("")).isNull()) << row.name;
        EXPECT_EQ(program->programFile()->identifier(), program->identifier()) << row.name;
        EXPECT_EQ(program->programFile()->localId(), program->localId()) << row.name;
    }
    const QString kept = write("kept.lab", square);
    EXPECT_TRUE(ProgramImporter::programFromLabFile(kept, false));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(ProgramImporter::programFromLabFile(QString(), true));
}

// Unknown keys and the file's localId are ignored, an unknown canvas word reads as blocks and
// stays, pictures come over the secure scheme, robots come from the robot table and no robot
// (identifier 0) is dropped.
TEST_F(ProgramImporterTest, AFilesFieldsAreReadByTheRules) {
    const QString file = write("rich.lab", R"({"identifier": "9", "name": "Rich", "data": "d", "summary": "About",
        "program_type": "flowchart", "localId": "theirs", "extra": 1,
        "images": [{"large": {"url": "http://cdn.example.org/a.png", "width": 4, "height": 4}}],
        "robots": [{"id": 0, "name": "none"}, {"id": 2, "name": "x"}]})");
    const ProgramModelPtr program = ProgramImporter::programFromLabFile(file, true);
    ASSERT_TRUE(program);
    const ProgramFileModelPtr record = program->programFile();
    EXPECT_NE(record->localId(), "theirs");
    EXPECT_EQ(record->programType(), "flowchart");
    EXPECT_EQ(record->programTypeValue(), 0);
    EXPECT_EQ(program->title(), "Rich");
    EXPECT_EQ(program->contentDescription(), "About");
    EXPECT_EQ(program->fullImage(), "https://cdn.example.org/a.png");
    ASSERT_EQ(record->robots().size(), 1);
    EXPECT_EQ(record->robots().first()->identifier(), 2);
    record->setProgramTypeValue(3);
    EXPECT_FALSE(record->programType());
}

// Only an existing local ".lab" file is taken; it is copied into the Inbox under its own name and
// forgotten, unless an entry of that name waits there: then it is tried again at the next look.
TEST_F(ProgramImporterTest, AnOpenedFileIsCopiedIntoTheInboxOnce) {
    const QString picture = write("square.png", "png");
    const QString huge = write("huge.lab", "");
    {
        // Larger than any program (sparse, so nothing of it is on disk).
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(300LL * 1024 * 1024));
    }
    for (const QUrl& url : {QUrl::fromLocalFile(picture), QUrl::fromLocalFile(huge), QUrl::fromLocalFile(path("files/gone.lab")),
                            QUrl("https://www.example.org/square.lab"), QUrl::fromLocalFile(path("files"))})
        importer.setImportURL(url);
    EXPECT_TRUE(importer.importURL().isEmpty());
    EXPECT_TRUE(importer.hasProgramToImport()) << "the huge file waits to be told";
    EXPECT_EQ(importer.takeRefusals(), (QList<ProgramImporter::Refusal>{{"huge.lab", "It is larger than a program can be (20 MB at most)."}}));
    EXPECT_FALSE(importer.hasProgramToImport());

    const QString opened = write("My Square.lab", square);
    QDir().mkpath(inbox());
    QFile blocking(inbox() + "/My%20Square.lab");
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    importer.setImportURL(QUrl::fromLocalFile(opened));
    EXPECT_EQ(importer.contentsOfInbox(), QStringList{inbox() + "/My%20Square.lab"});
    EXPECT_EQ(importer.importURL(), QUrl::fromLocalFile(opened)) << "kept for the next look";
    EXPECT_EQ(importer.macOSFilePath(), opened);

    QFile::remove(inbox() + "/My%20Square.lab");
    EXPECT_EQ(importer.contentsOfInbox(), QStringList{inbox() + "/My%20Square.lab"});
    EXPECT_TRUE(importer.importURL().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(opened)) << "the user's own file stays where it was";
}

// A file that cannot be copied into the Inbox (its disk full, the folder not writable: here a
// file stands where the folder would be) is refused with why, not kept waiting without a word.
TEST_F(ProgramImporterTest, AFileThatCannotBeCopiedInIsRefusedWithWhy) {
    const QString blocked = write("not-a-folder", "x");
    ProgramImporter stuck{blocked + "/Inbox"};
    const QString opened = write("square.lab", square);
    stuck.setImportURL(QUrl::fromLocalFile(opened));
    EXPECT_TRUE(stuck.hasProgramToImport());
    const QList<ProgramImporter::Refusal> refusals = stuck.takeRefusals();
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(refusals[0].fileName, "square.lab");
    EXPECT_TRUE(refusals[0].reason.startsWith("It could not be copied into " + blocked + "/Inbox")) << refusals[0].reason.toStdString();
    EXPECT_FALSE(stuck.hasProgramToImport());
    EXPECT_TRUE(QFileInfo::exists(opened)) << "the user's own file stays where it was";
}

// A program the store cannot take (its disk full) is no program copied: it is named with why,
// the run fails, and the store keeps what it held.
TEST_F(ProgramImporterTest, AProgramTheStoreCannotTakeIsNamedNotCopied) {
    importer.setImportURL(QUrl::fromLocalFile(write("first.lab", square)));
    importer.importPrograms(*manager, [](const ProgramModelPtr&) {});
    ASSERT_EQ(titles(), QStringList{"Square"});
    SqliteConnection& connection = manager->store()->session().connection();
    connection.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(connection.scalar("PRAGMA page_count").toLongLong()));
    const QByteArray large = QByteArray(R"({"identifier": "", "name": "Large", "data": ")") + QByteArray(20000, 'x') + R"("})";
    importer.setImportURL(QUrl::fromLocalFile(write("large.lab", large)));
    int successes = 0;
    int failures = 0;
    importer.importPrograms(*manager, [&](const ProgramModelPtr&) { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(importer.takeRefusals(), (QList<ProgramImporter::Refusal>{{"large.lab", "It could not be saved."}}));
    EXPECT_EQ(titles(), QStringList{"Square"});
}

// Every Inbox entry is tried, whatever its name, and goes; the good ones become programs waiting
// to be sent, under unique titles, and a bad one makes the run fail without losing the others.
TEST_F(ProgramImporterTest, TheImportRunTakesEveryEntryAndReportsAnyFailure) {
    QDir().mkpath(inbox());
    for (const auto& [name, content] : std::vector<std::pair<QString, QByteArray>>{
             {"a.lab", square}, {"b.txt", square}, {"broken.lab", "{"}, {"empty.lab", ""}, {"cut%20short.lab", square.left(30)},
             {"list.lab", "[1, 2]"}, {"no data.lab", R"({"identifier": "1"})"}}) {
        QFile file(inbox() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    int successes = 0;
    int failures = 0;
    importer.importPrograms(*manager, [&](const ProgramModelPtr&) { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(QDir(inbox()).isEmpty());
    EXPECT_EQ(titles(), (QStringList{"Square", "Square (1)"}));
    // Each file that is no program is named, with why, under the name it was opened with.
    QList<ProgramImporter::Refusal> refusals = importer.takeRefusals();
    std::sort(refusals.begin(), refusals.end(), [](const auto& a, const auto& b) { return a.fileName < b.fileName; });
    EXPECT_EQ(refusals, (QList<ProgramImporter::Refusal>{{"broken.lab", "It is damaged or cut short."},
                                                         {"cut short.lab", "It is damaged or cut short."},
                                                         {"empty.lab", "It is empty."},
                                                         {"list.lab", "It holds no program."},
                                                         {"no data.lab", "It holds no program."}}));

    // The same file opened again is one more program.
    importer.setImportURL(QUrl::fromLocalFile(write("square.lab", square)));
    ProgramModelPtr last;
    importer.importPrograms(*manager, [&](const ProgramModelPtr& program) { last = program; });
    ASSERT_TRUE(last);
    EXPECT_EQ(last->title(), "Square (2)");
    EXPECT_EQ(last->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
    QSet<QString> identifiers;
    const StoreResults all = manager->store()->objects(programModelClassName);
    for (qsizetype i = 0; i < all.count(); ++i) identifiers.insert(all.at(i)->value("identifier").toString());
    EXPECT_EQ(identifiers.size(), 3);
}

}  // namespace
}  // namespace kuldar::test
