// Every create-like call whose answer was lost or could not be read, against the simulated
// school: a program's create, which the retry finds instead of making it again; an answer, a photo
// answer and an attached program, which the challenge sync sends again; a learner's shared work,
// which only the learner sends again.
#include "app/content/ChallengeSyncStatus.h"
#include "app/content/ProgramSending.h"
#include "app/content/SyncingChallengeController.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/ContentModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/StepAnswerType.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "tests/app/content/SchoolContentFixture.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace kuldar::test {
namespace {

// Each garbage and drop fault of the school, on the POSTs under one path.
struct CreateFault {
    const char* name;
    SchoolFault fault;
};
// Three ways to spoil the answer and one to lose it. The faults are limited to POST, so the tests
// can still read from the school with GET while a fault stands.
std::vector<CreateFault> faultsOn(const QString& path) {
    return {
        {"JSON cut short", {SchoolFault::Kind::Garbage, path, 0, 0, 0, -1, "POST", SchoolFault::Garbage::TruncatedJson}},
        {"wrong types", {SchoolFault::Kind::Garbage, path, 0, 0, 0, -1, "POST", SchoolFault::Garbage::WrongTypes}},
        {"an HTML page", {SchoolFault::Kind::Garbage, path, 0, 0, 0, -1, "POST", SchoolFault::Garbage::Html}},
        {"a dropped connection", {SchoolFault::Kind::DropConnection, path, 0, 0, 0, -1, "POST"}},
    };
}

// The fixture is its own sync delegate, so it can pass itself to the controller, and it collects
// the steps the tests share: sign in, send what waits, and count what the school has.
class SchoolCreateRetriesTest : public SchoolContentFixture, public SyncingChallengeControllerDelegate {
protected:
    // Nothing to do here, because syncChallenges() watches the controller's status instead.
    void didFinishSyncChallenges() override {}

    void signIn() {
        // The sign-in returns the path of the profile, and reading it shows that the school
        // accepts the new credentials: a refusal would be thrown by valueOf().
        valueOf(server->getPath(signInWithPassword("ana", "ana-robots")));
        accounts.setCurrentUser(std::make_shared<FakeUser>());
    }
    void settlePasses() {
        const QFuture<void> pass = manager->resolvePendingUploads();
        // The pass can depend on work in the queue, so the queue is run on every turn until the
        // pass reports that it has finished.
        spinUntil([&] {
            queue.runUntilIdle();
            return pass.isFinished();
        });
    }
    // The learner's programs of that title on the school.
    int onSchool(const QString& title) {
        int found = 0;
        const QJsonValue page = valueOf(server->getPath("programs/", {{"search", title}}));
        // The search only narrows the list; the exact comparison keeps a program with a similar
        // title from being counted. Each match adds 1.
        for (const QJsonValue& program : page.toObject().value("results").toArray()) found += program.toObject().value("title").toString() == title;
        return found;
    }
    // One run of the challenge sync over what waits to be sent, as the workbook starts it.
    void syncChallenges() {
        // The controller is local, so this method must not return before the status is free again;
        // otherwise it would be destroyed in the middle of a run.
        SyncingChallengeController sync(*layer, [this] { return config->serverAPIURLString(); });
        sync.startSyncChallenges(ChallengeModel::localChallenges(), this, &owner);
        spinUntil([&] {
            queue.runUntilIdle();
            return sync.status() == SyncingChallengeController::SyncingState::free;
        });
    }
    // The learner's challenge of the first assignment, as the workbook lists it.
    std::shared_ptr<ChallengeModel> assignment() {
        // Loading the list comes first, because the lookup below finds the challenge only among
        // those already held. An error is reported with its text but does not stop the method, so
        // callers check the result for null.
        const std::optional<Error> listed = failureOf(activities->loadUserChallengesWithFilter(nullptr, true));
        EXPECT_FALSE(listed) << (listed ? listed->what() : "");
        return ChallengeModel::challengeFromActivityId("act-1");
    }
    // An answer given on this device, waiting for the sync.
    void answerHere(const std::shared_ptr<ChallengeModel>& challenge, qint64 order, qint64 type, const QString& text) {
        auto answer = std::make_shared<ChallengeAnswerModel>();
        // The identifier follows from the step, so the answer to step 2 is "local-answer-2". The
        // tests use it to see whether the local copy is still waiting or has been replaced.
        answer->setIdentifier(QStringLiteral("local-answer-%1").arg(order));
        answer->setChallengeIdentifier(challenge->identifier());
        answer->setOrder(order);
        answer->setAnswerType(type);
        answer->setAnswer(text);
        answer->setDatabaseStatus(ChallengeSyncStatus::changedHere);
        // The answer and the challenge change in one transaction, so the store never holds a
        // waiting answer without a challenge that is marked for sending.
        store().write([&] {
            const std::shared_ptr<ChallengeAnswerModel> held = std::dynamic_pointer_cast<ChallengeAnswerModel>(store().addOrUpdate(answer));
            // The list gets the object the store returned, not the one built above, and the
            // answers already there are kept.
            challenge->setAnswers(challenge->answers() + ChallengeAnswerList{held});
            challenge->setDatabaseStatus(ChallengeSyncStatus::waitingForWork);
        });
    }
    // The school's answers to one step of the challenge.
    QJsonArray answersOnSchool(const QString& challengeId, qint64 order) {
        QJsonArray found;
        // Filtered by step, because the challenge can hold answers to other steps as well.
        for (const QJsonValue& answer : valueOf(server->getPath("challenges/" + challengeId + "/answers/")).toArray())
            if (answer.toObject().value("order").toInteger() == order) found.append(answer);
        return found;
    }
    // A real JPEG in the school's folder, as a file address.
    QString photo(const QString& name) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = schoolFolder.filePath(name + ".jpg");
        EXPECT_TRUE(image.save(path, "JPEG"));
        // This is a plain path. The photo answer needs a file URL and converts it itself, while
        // the shared work takes the path as it is.
        return path;
    }

    QObject owner;
};

// Each fault goes through the same course: a create that meets the fault, two passes with the
// fault still standing, then one pass without it. The program must end up once on the school and
// once in the store, whether the first create reached the school or not.
TEST_F(SchoolCreateRetriesTest, ACreateWhoseAnswerWasLostOrUnreadableIsNeverMadeTwice) {
    signIn();
    const struct {
        const char* name;
        SchoolFault fault;
    } faults[] = {
        {"JSON cut short", {SchoolFault::Kind::Garbage, "/api/v1/programs/", 0, 0, 0, -1, "POST", SchoolFault::Garbage::TruncatedJson}},
        {"wrong types", {SchoolFault::Kind::Garbage, "/api/v1/programs/", 0, 0, 0, -1, "POST", SchoolFault::Garbage::WrongTypes}},
        {"an HTML page", {SchoolFault::Kind::Garbage, "/api/v1/programs/", 0, 0, 0, -1, "POST", SchoolFault::Garbage::Html}},
        {"a dropped connection", {SchoolFault::Kind::DropConnection, "/api/v1/programs/", 0, 0, 0, -1, "POST"}},
    };
    for (const auto& c : faults) {
        SCOPED_TRACE(c.name);
        // The title carries the fault's name, as in "Maze wrong types", so programs of earlier
        // rounds are not counted.
        const QString title = QStringLiteral("Maze %1").arg(c.name);
        // In place before the program is made, so the very first create already meets it.
        school->addFault(c.fault);
        const ProgramModelPtr program = valueOf(manager->createNewProgramWithTitle(title, 1, {}, false, false));
        ASSERT_TRUE(program);
        settlePasses();
        settlePasses();
        // At most one, not exactly one: a spoiled answer can follow a create the school has
        // carried out, while a dropped connection can leave nothing behind.
        EXPECT_LE(onSchool(title), 1) << "the retries under the fault made nothing more";

        school->clearFaults();
        settlePasses();
        EXPECT_EQ(program->databaseStatus(), qint64(ProgramDatabaseStatus::InSync));
        // The local identifier must have given way to the school's, which shows that the program
        // found there was matched to this one.
        EXPECT_FALSE(ProgramSending::isLocalIdentifier(program->identifier()));
        EXPECT_EQ(onSchool(title), 1) << "one program stays one program";
        // A program that was found on the school but not matched would appear in the store as a
        // second one with the same title.
        EXPECT_EQ(store().objects(programModelClassName, QStringLiteral("title == %@"), {title}).count(), 1);
    }
}

// Runs three kinds of sending through four faults each, always on the same challenge. Two syncs
// and a pass run while the fault stands, then one sync and a pass without it. What the school
// holds from earlier rounds stays there, so the checks also show that a later answer or program
// takes the place of the one before.
TEST_F(SchoolCreateRetriesTest, AnAnswerAPhotoOrAnAttachedProgramTheSyncSendsAgainStaysOne) {
    signIn();
    ASSERT_TRUE(assignment());
    const QString challengeId = assignment()->identifier().value_or(QString());
    enum class Call { Answer, Photo, Program };
    int photos = 0;
    for (const Call call : {Call::Answer, Call::Photo, Call::Program}) {
        // A program is created under its own path, while answers and photos are posted under the
        // challenge.
        const QString path = call == Call::Program ? QStringLiteral("/api/v1/programs/") : QStringLiteral("/api/v1/challenges/");
        for (const CreateFault& c : faultsOn(path)) {
            // The number of the kind comes first, as in "0 wrong types" for an answer and "2 wrong
            // types" for a program, so no two rounds share a text or title.
            const QString name = QStringLiteral("%1 %2").arg(int(call)).arg(c.name);
            SCOPED_TRACE(name.toStdString());
            school->addFault(c.fault);
            // The sync stores the challenge again as the school answers it.
            const std::shared_ptr<ChallengeModel> challenge = storedChallenge(challengeId);
            ASSERT_TRUE(challenge);
            // Stays -1 in a program round, and the checks below use that to tell programs from
            // answers.
            qint64 order = -1;
            ProgramModelPtr program;
            if (call == Call::Program) {
                // Made while the school answers its creates with garbage: the sync's upload is the retry.
                program = valueOf(manager->createNewProgramWithTitle("Attached " + name, 1, {}, false, false));
                ASSERT_TRUE(program);
                store().write([&] {
                    // The identifier the program has at this moment. The last check of the round
                    // compares the school's attached program with the identifier it has by then.
                    challenge->setProgramIdentifier(program->identifier());
                    challenge->setDatabaseStatus(ChallengeSyncStatus::waitingForWork);
                });
            } else {
                order = call == Call::Answer ? 2 : 3;
                // The counter gives every photo a file of its own, and the text of an answer names
                // its round, so a leftover from an earlier round cannot pass for this one.
                const QString text = call == Call::Answer ? "Turns left at " + name : QUrl::fromLocalFile(photo(QString::number(++photos))).toString();
                answerHere(challenge, order, call == Call::Answer ? StepAnswerTypeText : StepAnswerTypePhoto, text);
            }
            syncChallenges();
            // The second sync is the retry: it meets whatever the first one left on the school
            // while the fault still stands.
            syncChallenges();
            settlePasses();
            if (order >= 0) {
                // From the second fault on, the school already has an answer to this step from the
                // round before, so even then the count must not rise above 1.
                EXPECT_LE(answersOnSchool(challengeId, order).size(), 1);
                const auto waiting = ChallengeAnswerModel::objectFromId(QStringLiteral("local-answer-%1").arg(order));
                ASSERT_TRUE(waiting) << "an answer the school never confirmed is kept to be sent again";
                // The status has to stay as it was, since it marks the answer as still to be sent.
                EXPECT_EQ(waiting->databaseStatus(), ChallengeSyncStatus::changedHere);
            } else {
                EXPECT_LE(onSchool("Attached " + name), 1) << "the retries under the fault made nothing more";
            }

            school->clearFaults();
            // One sync without the fault has to be enough to bring both sides together.
            syncChallenges();
            settlePasses();
            if (order >= 0) {
                const QJsonArray onSchoolNow = answersOnSchool(challengeId, order);
                ASSERT_EQ(onSchoolNow.size(), 1) << "one answer stays one answer";
                if (call == Call::Answer) {
                    // Shows that the one answer is this round's text and not that of an earlier
                    // round.
                    EXPECT_EQ(onSchoolNow.first().toObject().value("answer").toString(), "Turns left at " + name);
                }
                // Once the school has confirmed the answer, its local copy must be gone; otherwise
                // it would be sent again.
                EXPECT_FALSE(ChallengeAnswerModel::objectFromId(QStringLiteral("local-answer-%1").arg(order)));
                int listed = 0;
                // Counts the challenge's own list as well, where the local and the confirmed
                // answer could stand side by side. Each answer to this step adds 1.
                for (const auto& answer : storedChallenge(challengeId)->answers()) listed += answer->order() == order;
                EXPECT_EQ(listed, 1) << "the challenge lists it once";
            } else {
                EXPECT_EQ(program->databaseStatus(), qint64(ProgramDatabaseStatus::InSync));
                EXPECT_EQ(onSchool("Attached " + name), 1) << "one program stays one program";
                EXPECT_EQ(store().objects(programModelClassName, QStringLiteral("title == %@"), {"Attached " + name}).count(), 1);
                const QJsonObject attached = valueOf(server->getPath("challenges/" + challengeId + "/programs/")).toObject();
                // Exactly one, although earlier rounds attached programs of their own to the same
                // challenge.
                ASSERT_EQ(attached.value("results").toArray().size(), 1);
                // The attachment has to name the program by its final identifier, not by one it
                // had before the school confirmed it.
                EXPECT_EQ(attached.value("results").toArray().first().toObject().value("id").toString(), program->identifier().value_or(QString()));
            }
        }
    }
}

TEST_F(SchoolCreateRetriesTest, AShareWhoseAnswerWasLostIsNeverSentAgainByTheApplication) {
    // The learner shares again if they choose to; nothing here does it for them.
    signIn();
    // Read directly from the school's own store, so the counts below do not pass through the
    // service that carries the faults.
    const QString learner = school->store().accountNamed("ana")->id;
    auto content = std::make_shared<ContentModel>();
    content->setTitle("My robot dance");
    content->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), photo("work"), PHAssetInfo::Image));
    // A work can be shared on its own or to an activity's gallery. The two use different paths, so
    // each gets its own set of faults.
    for (const bool toActivity : {false, true}) {
        const QString path = toActivity ? QStringLiteral("/api/v1/remixes/gallery/act-1/") : QStringLiteral("/api/v1/remixes/");
        for (const CreateFault& c : faultsOn(path)) {
            SCOPED_TRACE(std::string(c.name) + (toActivity ? " to the gallery" : " on its own"));
            // Works of earlier rounds stay on the school, so each round measures the difference
            // from this count.
            const qsizetype before = school->store().list("work", learner).size();
            school->addFault(c.fault);
            (void)failureOf(toActivity ? manager->uploadMediaToActivity("act-1", *content, nullptr) : manager->uploadMedia(*content, nullptr));
            const qsizetype shared = school->store().list("work", learner).size() - before;
            // With garbage the school carries out the request and only the answer is spoiled,
            // which leaves 1 work; with a dropped connection nothing is made, which leaves 0.
            EXPECT_EQ(shared, c.fault.kind == SchoolFault::Kind::Garbage ? 1 : 0) << "the school made it once or not at all";
            // Cleared before the pass and the sync run, so that a share sent again by either would
            // get through and show up in the count. The difference must stay what it was, 1 or 0.
            school->clearFaults();
            settlePasses();
            syncChallenges();
            EXPECT_EQ(school->store().list("work", learner).size() - before, shared);
        }
    }
}

}  // namespace
}  // namespace kuldar::test
