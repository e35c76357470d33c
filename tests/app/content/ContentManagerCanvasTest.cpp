// What a canvas save does to the store: the user's program updated in place, a program of someone
// else's copied into My Programs, an activity's default program made the user's own.
#include "tests/app/content/ProgramsFixture.h"

#include <QDate>
#include <QLocale>
#include <QUuid>

namespace kuldar::test {
namespace {

// Builds the file a canvas save hands to the manager. The description is fixed at "Rolls", which
// lets the copy test see that it reaches the new program. The challenge id stays unset: a test
// that wants the save handled as one for an activity sets it afterwards.
ProgramFileModelPtr savedFile(const std::optional<QString>& identifier, const QString& name, const QString& code, int type = 2) {
    auto file = ProgramFileModel::initWithType(type);
    file->setIdentifier(identifier);
    file->setName(name);
    file->setProgramDescription("Rolls");
    file->setData(code);
    return file;
}

class ContentManagerCanvasTest : public ProgramsFixture {};

TEST_F(ContentManagerCanvasTest, TheUsersOwnProgramIsUpdatedInPlace) {
    // The checks after the save read this same pointer without looking the program up again, so
    // they hold only if the save changes the stored record itself.
    const ProgramModelPtr held = storedProgram("Blink");
    // Three days back, so that the later comparison cannot end in a tie between two readings of
    // the clock.
    const QDateTime before = QDateTime::currentDateTimeUtc().addDays(-3);
    write([&] {
        held->setIsPublic(true);
        held->setModifiedDate(before);
        held->setRobots({robot(1), robot(2)});
    });
    const QString identifier = *held->identifier();
    ProgramFileModelPtr file = savedFile(identifier, "Blink", "roll(0, 50, 1);");
    // Robot 2 is on both sides: the stored {1, 2} and the file's {2, 3} must give {1, 2, 3}. The
    // save adds robots to those known, drops none and does not list 2 twice.
    file->setRobots({robot(2), robot(3)});

    // The result is an optional Error, so a false value means the save went through.
    ASSERT_FALSE(manager->canvasDidUpdateProgramFile(file));

    EXPECT_EQ(held->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
    // The program was made public above; saving changed code has to take that back.
    EXPECT_FALSE(held->isPublic());
    EXPECT_GT(*held->modifiedDate(), before);
    EXPECT_EQ(held->identifier(), identifier);
    EXPECT_EQ(held->programFile()->data(), "roll(0, 50, 1);");
    EXPECT_EQ(held->programFile()->localId(), held->localId());  // the file took the stored one's key
    QList<qint64> robots;
    for (const auto& each : held->robots()) robots << *each->identifier();
    EXPECT_EQ(robots, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(store().objects(programModelClassName).count(), 1);
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(newIdentifiers.isEmpty());
}

TEST_F(ContentManagerCanvasTest, AProgramOfSomeoneElsesIsCopiedIntoMyPrograms) {
    // Takes the plain name "Copy of Dance", so the copy made below has to move on to "Copy of
    // Dance (1)".
    storedProgram("Copy of Dance");
    // The observer may write: the notice comes after the commit.
    bool observerWrote = false;
    NotificationCenter::defaultCenter().addObserver(kProgramIdentifierUpdatedNotification, &context, [&](const Notification&) {
        write([&] { store().addOrUpdate(robot(9)); });
        observerWrote = true;
    });

    // No stored program has the identifier "sample-7" and the file names no challenge, which is
    // what leads to a copy instead of an update.
    ASSERT_FALSE(manager->canvasDidUpdateProgramFile(savedFile("sample-7", "Dance", "dance();", 1)));

    const ProgramModelPtr copy = programTitled("Copy of Dance (1)");
    ASSERT_TRUE(copy);
    // The copy gets an identifier of its own. Text that is no UUID, such as "sample-7", parses to
    // a null QUuid, so keeping the old identifier would fail here.
    EXPECT_FALSE(QUuid::fromString(*copy->identifier()).isNull());
    EXPECT_EQ(copy->contentDescription(), "Rolls");
    EXPECT_EQ(copy->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
    EXPECT_EQ(copy->programFile()->data(), "dance();");
    EXPECT_EQ(copy->programFile()->identifier(), copy->identifier());
    EXPECT_EQ(copy->programFile()->localId(), copy->localId());
    EXPECT_EQ(copy->programFile()->programTypeValue(), 1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].message, "Copied to My Programs");
    EXPECT_TRUE(toasts[0].hasImage);
    EXPECT_EQ(newIdentifiers, QStringList{*copy->identifier()});
    // Set only once the observer's own write has returned, so this also fails when the notice
    // never came.
    EXPECT_TRUE(observerWrote);

    // A file without a name is copied as "Copy of ".
    ASSERT_FALSE(manager->canvasDidUpdateProgramFile(savedFile("sample-8", QString(), "x();")));
    EXPECT_TRUE(programTitled("Copy of "));
}

// The copy is named after the activity, whatever generic name the default program has.
TEST_F(ContentManagerCanvasTest, AnActivitysDefaultProgramBecomesTheUsersOwnTheFirstTime) {
    // The expected description holds a date with a month name, formatted through the default
    // locale. Fixing the locale keeps that text the same on every machine; it is set back to the C
    // locale once the texts are compared.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto challenge = storedChallenge("c1", "c1");
    // The blanks around the name must be gone from both the program's title and its description: "
    // Maze " becomes "Maze".
    write([&] { challenge->setName(" Maze "); });
    ProgramFileModelPtr file = savedFile("default-1", "Starting program", "maze();", 0);
    file->setChallengeId("c1");

    ASSERT_FALSE(manager->canvasDidUpdateProgramFile(file));

    EXPECT_FALSE(programTitled("Starting program"));
    const ProgramModelPtr own = programTitled("Maze");
    ASSERT_TRUE(own);
    // Unlike a copy of someone else's program, this one keeps the file's identifier, so the
    // challenge can point at it and no new identifier is announced.
    EXPECT_EQ(own->identifier(), "default-1");
    EXPECT_EQ(own->challengeId(), "c1");
    EXPECT_EQ(own->programFile()->challengeId(), "c1");
    EXPECT_EQ(own->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
    // For 1 May 2024 this gives "May 1, 2024".
    const QString today = QLocale().toString(QDate::currentDate(), "MMM d, yyyy");
    EXPECT_EQ(own->contentDescription(), "This program was copied from the default program attached to the activity Maze on " + today +
                                             ". You can change this description by editing this field.");
    EXPECT_EQ(challenge->programIdentifier(), "default-1");
    const auto events = takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "activity program attached");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].message, "Program added to Activity!");
    EXPECT_TRUE(newIdentifiers.isEmpty());
    QLocale::setDefault(QLocale::c());

    // Saved again, it is the challenge's program and is updated in place.
    ProgramFileModelPtr again = savedFile("default-1", "Maze", "maze(2);", 0);
    // The same identifier and challenge as before, with new code only. There must be no second
    // program and no second toast.
    again->setChallengeId("c1");
    ASSERT_FALSE(manager->canvasDidUpdateProgramFile(again));
    EXPECT_EQ(own->programFile()->data(), "maze(2);");
    EXPECT_EQ(store().objects(programModelClassName).count(), 1);
    EXPECT_EQ(toasts.size(), 1u);
}

// The challenge's earlier program is taken off first: at once for a challenge made here, and
// whatever the service says for one it knows (offline the request fails at once), so the save is
// kept either way.
TEST_F(ContentManagerCanvasTest, AnEarlierProgramOfTheChallengeIsTakenOffFirst) {
    accounts.onlineAndAuthorized = false;
    for (const QString& challengeId : {QString("local"), QString("known")}) {
        const ProgramModelPtr earlier = storedProgram("Earlier " + challengeId);
        // The second argument tells the two kinds apart: it equals the challenge's identifier for
        // the one made here, and differs ("here-1" against "known") for the one the service knows.
        const auto challenge = storedChallenge(challengeId, challengeId == "local" ? "local" : "here-1", earlier->identifier());
        ProgramFileModelPtr file = savedFile("default-" + challengeId, "Default " + challengeId, "go();", 0);
        file->setChallengeId(challengeId);
        ASSERT_FALSE(manager->canvasDidUpdateProgramFile(file));
        // Runs whatever the save left on the main queue and the event loop, so that the failed
        // request has had its say before the challenge is read.
        settle();
        EXPECT_EQ(challenge->programIdentifier(), "default-" + challengeId) << challengeId.toStdString();
        EXPECT_TRUE(programTitled("Default " + challengeId)) << challengeId.toStdString();
    }
    // One toast for each of the two rounds; the failed request adds none.
    EXPECT_EQ(toasts.size(), 2u);
}

TEST_F(ContentManagerCanvasTest, ASaveForAChallengeThatIsNotStoredDoesNothing) {
    ProgramFileModelPtr file = savedFile("default-9", "Lost", "lost();");
    file->setChallengeId("missing");
    // A missing challenge is passed over silently: no error comes back, although nothing is
    // stored, shown, logged or sent. A null file, below, does return an error.
    EXPECT_FALSE(manager->canvasDidUpdateProgramFile(file));
    EXPECT_EQ(store().objects(programModelClassName).count(), 0);
    EXPECT_EQ(store().objects("ProgramFileModel").count(), 0);
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(manager->pendingUploadPasses, 0);

    const std::optional<Error> error = manager->canvasDidUpdateProgramFile(nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), ContentManager::ProgramNotStored);
    EXPECT_EQ(error->message(), "This program could not be saved.");
}

TEST_F(ContentManagerCanvasTest, TheTutorialsGoByIdentifier) {
    auto program = std::make_shared<ProgramModel>();
    // Each row gives the identifier, then whether it is the tutorial and whether it is the first
    // program. "Tutorial" matches neither, as the comparison minds upper and lower case.
    const std::pair<const char*, std::pair<bool, bool>> rows[] = {
        {"tutorial", {true, false}}, {"firstProgram", {false, true}}, {"Tutorial", {false, false}}, {"42", {false, false}}};
    for (const auto& [identifier, expected] : rows) {
        program->setIdentifier(QString::fromLatin1(identifier));
        EXPECT_EQ(manager->isTutorialProgram(*program), expected.first) << identifier;
        EXPECT_EQ(manager->isFirstProgram(*program), expected.second) << identifier;
    }
    // A program without an identifier must be answered with false, so the check has to cope with
    // an empty optional.
    program->setIdentifier(std::nullopt);
    EXPECT_FALSE(manager->isTutorialProgram(*program));
}

}  // namespace
}  // namespace kuldar::test
