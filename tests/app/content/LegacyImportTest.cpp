/*
 * Checks the import of program files from a legacy folder into the program store. A test writes
 * files into that folder, runs the import through the content manager and then compares the stored
 * programs with what is left on disk. A file that was imported disappears, one that was not stays,
 * and the folder itself goes once it is empty. The order matters: files are written first, then
 * the import is started and awaited, and only then are store and folder read.
 */
#include "tests/app/content/ContentFixture.h"

#include "app/content/records/ProgramModel.h"
#include "tests/support/MessageCapture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

using namespace kuldar;
using namespace kuldar::test;

namespace {

// Helpers work on "legacy-programs" below the data folder, which is where the import is expected
// to look.
class LegacyImportTest : public ContentFixture {
protected:
    QString legacyFolder() const { return dataFolder() + "/legacy-programs"; }
    // Creates the folder when needed, so a test that writes nothing also has no folder. The file
    // is closed on return, before an import can read it.
    void write(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(legacyFolder());
        QFile file(legacyFolder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The identifier "old-<title>" does not have the form of a UUID, so a test can tell if it was
    // carried over instead of replaced.
    void writeProgram(const QString& name, const QString& title) {
        write(name, QJsonDocument(QJsonObject{{"identifier", "old-" + title}, {"name", title}, {"data", "<xml/>"}, {"program_type", "block"}})
                        .toJson());
    }
    // Runs one import and returns every program in the store, not just those this import added. A
    // repeated call therefore still returns earlier programs.
    QList<ProgramModelPtr> imported(ContentManager& manager) {
        QFuture<void> done = manager.loadLegacyPrograms();
        // Checked before waiting, since the import must be sitting in the content queue as one
        // operation at that moment.
        EXPECT_EQ(manager.contentOperationQueue().operationCount(), 1);
        waitFor(done);
        QList<ProgramModelPtr> programs;
        const StoreResults stored = manager.store()->objects("ProgramModel");
        for (qsizetype i = 0; i < stored.count(); ++i) programs << std::dynamic_pointer_cast<ProgramModel>(stored.at(i));
        return programs;
    }
    QStringList leftInFolder() const { return QDir(legacyFolder()).entryList(QDir::Files, QDir::Name); }
};

// Three extensions are imported: prg, trov and lab. The damaged lab file and the txt file are
// passed over without stopping the others.
TEST_F(LegacyImportTest, EachProgramIsStoredWithNewIdentifiersWaitingToBeSent) {
    writeProgram("one.prg", "One");
    writeProgram("two.trov", "Two");
    writeProgram("three.lab", "Three");
    write("broken.lab", "{ this is not a program");
    write("notes.txt", "not a program file");
    auto manager = makeManager();

    const QList<ProgramModelPtr> programs = imported(*manager);

    ASSERT_EQ(programs.size(), 3);
    // Upper-case hexadecimal without braces; a lower-case UUID would fail here.
    const QRegularExpression uuid("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    QSet<QString> identifiers;
    QStringList titles;
    for (const ProgramModelPtr& program : programs) {
        titles << program->title().value_or("");
        const QString localId = program->localId().value_or("");
        const QString identifier = program->identifier().value_or("");
        EXPECT_TRUE(uuid.match(localId).hasMatch()) << localId.toStdString();
        EXPECT_TRUE(uuid.match(identifier).hasMatch()) << identifier.toStdString();
        EXPECT_NE(localId, identifier);
        identifiers << localId << identifier;
        EXPECT_EQ(program->databaseStatus(), 1);
        const ProgramFileModelPtr file = program->programFile();
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->localId(), localId);
        EXPECT_EQ(file->identifier(), identifier);
        EXPECT_EQ(file->data(), "<xml/>");
    }
    // Three programs with two identifiers each make six. The set swallows duplicates, so a smaller
    // number means that one was used twice.
    EXPECT_EQ(identifiers.size(), 6);
    titles.sort();
    EXPECT_EQ(titles, QStringList({"One", "Three", "Two"}));
    EXPECT_EQ(leftInFolder(), QStringList({"broken.lab", "notes.txt"})) << "what was not imported stays";
}

TEST_F(LegacyImportTest, TheFolderGoesOnceEverythingInItIsImported) {
    writeProgram("one.lab", "One");
    auto manager = makeManager();
    EXPECT_EQ(imported(*manager).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(legacyFolder()));

    // One is still the program from the first import. A folder that is gone must neither fail nor
    // add a copy.
    EXPECT_EQ(imported(*manager).size(), 1) << "a second import finds nothing";
}

TEST_F(LegacyImportTest, AFolderWithoutProgramsOrThatCannotBeListedChangesNothing) {
    write("broken.lab", "{ not json");
    auto manager = makeManager();
    EXPECT_TRUE(imported(*manager).isEmpty());
    EXPECT_EQ(leftInFolder(), QStringList{"broken.lab"});

    // A 300 MB file (sparse: nothing of it is on disk) is refused by its size, unread, and kept.
    {
        // The inner scope closes the file before the import starts.
        QFile huge(legacyFolder() + "/huge.lab");
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(300LL * 1024 * 1024));
    }
    // Capturing starts after the first import, so warnings about broken.lab from that run are not
    // among these messages.
    MessageCapture warnings(QtWarningMsg);
    EXPECT_TRUE(imported(*manager).isEmpty());
    EXPECT_EQ(leftInFolder(), (QStringList{"broken.lab", "huge.lab"}));
    EXPECT_TRUE(warnings.messages().join("\n").contains("is larger than 20 MB")) << warnings.messages().join("\n").toStdString();

    // A plain file now takes the folder's path, so listing it as a folder cannot work. The import
    // must end normally and leave that file in place.
    QDir(legacyFolder()).removeRecursively();
    QFile blocking(legacyFolder());
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.write("a file where the folder should be");
    blocking.close();
    EXPECT_TRUE(imported(*manager).isEmpty());
    EXPECT_TRUE(QFileInfo(legacyFolder()).isFile());
}

}  // namespace
