// A started activity's other calls to the fake content service: its answers loaded and bound to
// the activity's steps, the attached program uploaded, attached, loaded and taken off, the
// challenge deleted, and a challenge loaded with its steps for review.
#include "app/content/ActivityModel.h"
#include "app/content/ChallengePhotoCopies.h"
#include "app/content/ContentNotifications.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/service/ServerManager.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"
#include "tests/app/content/ChallengeFixture.h"

#include <QDir>
#include <QFile>

namespace kuldar::test {
namespace {

// Each test writes its records into a real store, gives the fake service its replies, and waits on
// one call through valueOf or failureOf. It then compares three places: the records in the store,
// the answers bound to the steps, and the requests the service received. Requests add up until
// clearRequests, and storedServiceChallenge clears them after its own read of ch-5, so the lists
// below hold just what the tested call sent. A test with several phases clears them again between
// phases. Programs and challenges point at each other by identifier, so link checks look at both
// sides.
class ChallengeServiceCallsTest : public ChallengeFixture {
protected:
    // The activity of ch-5 with the fixture's steps, as the activity manager hands it over.
    static ActivityModelPtr activityWithSteps() {
        // The JSON carries no steps; they are set afterwards. steps() builds new step objects on
        // each call, so two activities made here share none, and an answer bound in one does not
        // show in the other.
        auto activity = ActivityModel::fromJson(QJsonObject{{"id", "act-5"}, {"name", "Light Show"}});
        activity->setSteps(steps());
        return activity;
    }
    // Tells an unbound step from one bound to an answer without text: step 2 reads "2:-" when
    // nothing is bound and "2:" when the bound answer's text is empty or missing.
    static QStringList boundTexts(const StepList& steps) {
        QStringList found;
        for (const auto& step : steps) {
            const auto answer = bound(step);
            found << QString("%1:%2").arg(step->order()).arg(answer ? answer->answer().value_or("") : "-");
        }
        return found;
    }
    // The program and its file get the same identifier and the same challengeId, as the tests
    // check both. In these tests status 1 stands for a program not yet sent and 0 for one the
    // service knows. The pointer returned is the one addOrUpdate hands back, so pointer
    // comparisons in the tests must use it and not the object built here.
    ProgramModelPtr storedProgram(const QString& identifier, qint64 status, const std::optional<QString>& challengeId = std::nullopt) {
        ProgramModelPtr program = ProgramModel::initWithTitle("Program " + identifier, 2, false);
        program->setIdentifier(identifier);
        program->programFile()->setIdentifier(identifier);
        program->programFile()->setData("code");
        program->setChallengeId(challengeId);
        program->programFile()->setChallengeId(challengeId);
        program->setDatabaseStatus(status);
        ProgramModelPtr held;
        store().write([&] { held = std::static_pointer_cast<ProgramModel>(store().addOrUpdate(program)); });
        return held;
    }
    // Removes the challenges, their activity links and their answers in one write. Stored programs
    // stay.
    void clearChallenges() {
        store().write([&] {
            for (const char* className : {"ChallengeModel", "ChallengeActivityModel", "ChallengeAnswerModel"})
                StoreHelpers::deleteObjectsWithNullProtect(store(), StoreHelpers::arrayFromResults(store().objects(className)));
        });
    }
    // The lines keep the order of the recorded requests, so comparing them with a list checks the
    // sequence as well as the content.
    QStringList sentLines() const {
        QStringList lines;
        for (const RecordedRequest& request : service.requests()) lines << QString::fromLatin1(request.method) + " " + request.encodedPath;
        return lines;
    }
};

// The service's answers are stored and bound by order (an empty one leaves its step unbound, the
// last of one order decides), then the attached program is stored.
TEST_F(ChallengeServiceCallsTest, AnswersAreLoadedBoundAndTheProgramFollows) {
    // This ch-5 has its links but no answers yet, which is why the load has to ask the service.
    const auto challenge = storedServiceChallenge();
    // The challenge's own activity and the public one passed to the load are separate objects.
    // Binding is checked on the challenge's own steps, while the passed one must become
    // publicActivity.
    challenge->setActivity(activityWithSteps());
    const auto publicActivity = activityWithSteps();
    EXPECT_EQ(valueOf(challenge->loadChallengeAnswersForPublicActivity(publicActivity)), challenge);
    EXPECT_EQ(sentLines(), (QStringList{"GET " + answers5, "GET /api/v1/challenges/ch-5/programs/"}));
    EXPECT_EQ(challenge->publicActivity(), publicActivity);
    // Four records arrive for four steps, yet two steps stay unbound: ans-52 is empty, and no
    // answer has order 4. Step 3 gets both B and C, and C from the later ans-54 wins. The store
    // still keeps all four records, including the empty one and the overruled one.
    EXPECT_EQ(boundTexts(challenge->activity()->steps()), (QStringList{"1:Blue first", "2:-", "3:C", "4:-"}));
    EXPECT_EQ(storedAnswers(*storedChallenge("ch-5")), (QStringList{"ans-51:Blue first", "ans-52:-", "ans-53:B", "ans-54:C"}));
    for (const auto& answer : challenge->answers()) EXPECT_EQ(answer->challengeIdentifier(), "ch-5");
    // Three of the four stored answers have text, which gives 75. B and C count separately
    // although they belong to one step.
    EXPECT_EQ(challenge->progression(), 75);
    EXPECT_EQ(challenge->programIdentifier(), "305");
    const auto program = ProgramModel::programFromIdentifier("305");
    ASSERT_TRUE(program);
    EXPECT_TRUE(program->localId()) << "a program new here gets its own localId";

    // Held answers are not asked again; a new record is merged in.
    service.clearRequests();
    // The new record carries no challenge identifier. Its order 4 has no held answer, so the merge
    // makes the list grow from four to five.
    auto added = std::make_shared<ChallengeAnswerModel>();
    added->setIdentifier("ans-55");
    added->setOrder(4);
    added->setAnswer("done");
    EXPECT_EQ(valueOf(challenge->loadChallengeAnswersWithNewAnswer(added)).size(), 5);
    EXPECT_TRUE(service.requests().isEmpty());
    // Now four of five answers have text, so the value is 80. The empty ans-52 is the one still
    // missing.
    EXPECT_EQ(challenge->progression(), 80);
}

// Every failure of a load fails it and stores nothing; a challenge deleted meanwhile fails with
// the client's error 0; an address on another host is never asked.
TEST_F(ChallengeServiceCallsTest, AFailedLoadStoresNothing) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int code;      // -1: any
        int requests;  // -1: one or more, as the network layer may send a dropped GET again
    };
    const Case cases[] = {
        {"not found", [&] { service.script("GET", answers5, FakeReply::jsonText(R"({"detail": "Not found."})", 404)); }, -1, 1},
        {"the service fails", [&] { service.script("GET", answers5, FakeReply::serviceError(500, 500, "Broken")); }, -1, 1},
        {"a malformed body", [&] { service.script("GET", answers5, FakeReply::jsonText("[{\"id\": ")); }, -1, 1},
        {"a reply of another kind", [&] { service.script("GET", answers5, FakeReply::json(QJsonObject{{"id", 1}})); }, -1, 1},
        {"a dropped connection", [&] { service.script("GET", answers5, FakeReply::dropConnection()); }, -1, -1},
        {"deleted meanwhile", [&] {
             // The handler runs when the request arrives, so ch-5 disappears between the sending
             // and the reply. The reply itself is well formed; the missing challenge is what makes
             // this load fail.
             service.route("GET", answers5, [&](const RecordedRequest&) {
                 store().write([&] { store().deleteObject(storedChallenge("ch-5")); });
                 return FakeReply::json(QJsonArray{QJsonObject{{"id", "ans-51"}, {"order", 1}, {"answer", "Blue"}}});
             });
         }, 0, 1},
        {"another host", [&] {
             // The address is changed on the stored activity link, where the load takes it from.
             // Zero requests at the fake show that the load stopped before asking.
             store().write([&] { storedChallenge("ch-5")->activities().first()->setAnswersUrl("http://elsewhere.invalid/api/v1/answers/"); });
         }, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replies scripted for the previous case must go before ch-5 is read again, and its
        // leftover records too, or the counts below would include them.
        service.clearScripts();
        clearChallenges();
        const auto challenge = storedServiceChallenge();
        challenge->setActivity(activityWithSteps());
        // Has to follow storedServiceChallenge: two of the cases change the stored ch-5, and that
        // helper also resets the request count that is compared below.
        c.prepare();
        const std::optional<Error> error = failureOf(challenge->loadChallengeAnswersForPublicActivity(activityWithSteps()));
        // Stops the test here when the load succeeded, because error is dereferenced next.
        ASSERT_TRUE(error);
        if (c.code >= 0) {
            EXPECT_EQ(error->code(), c.code);
        }
        if (c.requests < 0) {
            EXPECT_GE(service.requests().size(), 1);
        } else {
            EXPECT_EQ(service.requests().size(), c.requests);
        }
        // Checks both effects of a load: no answer record is left in the store, and the
        // challenge's own four steps stay unbound.
        EXPECT_EQ(stored("ChallengeAnswerModel"), 0);
        EXPECT_EQ(boundTexts(challenge->activity()->steps()), (QStringList{"1:-", "2:-", "3:-", "4:-"}));
    }
}

// A challenge made here binds its stored answers and finds its program by the program's
// challengeId, asking nothing.
TEST_F(ChallengeServiceCallsTest, ADeviceOnlyChallengeLoadsFromTheStore) {
    const auto challenge = storedLocalChallenge();
    // The four answers la-1 to la-4 start without text and just the first gets one. Steps 2 to 4
    // therefore have stored answers and still come out unbound below.
    store().write([&] { challenge->answers()[0]->setAnswer("Blue"); });
    // The link exists on the program's side alone: the challenge has no programIdentifier yet. The
    // load has to find the program by challengeId L-1 and write its identifier to the challenge,
    // which is read back from the store below.
    storedProgram("6F9619FF-8B86-D011-B42D-00C04FC964FF", 1, QString("L-1"));
    auto fresh = storedChallenge("L-1");
    fresh->setActivity(activityWithSteps());
    valueOf(fresh->loadChallengeAnswersForPublicActivity(activityWithSteps()));
    EXPECT_EQ(boundTexts(fresh->activity()->steps()), (QStringList{"1:Blue", "2:-", "3:-", "4:-"}));
    EXPECT_EQ(storedChallenge("L-1")->programIdentifier(), "6F9619FF-8B86-D011-B42D-00C04FC964FF");
    EXPECT_TRUE(service.requests().isEmpty());
}

// A new program is uploaded at once and then attached; one the service knows is attached
// directly; a failed upload leaves it waiting and attaches nothing.
TEST_F(ChallengeServiceCallsTest, ANewProgramIsUploadedThenAttached) {
    const auto challenge = storedServiceChallenge();
    // Declared before watcher and so destroyed after it, since the handler writes into this list
    // by reference.
    QStringList newIdentifiers;
    QObject watcher;
    NotificationCenter::defaultCenter().addObserver(kProgramIdentifierUpdatedNotification, &watcher, [&](const Notification& notice) {
        newIdentifiers << notice.userInfo.value(newIdentifierKey).toString();
    });
    // The reply's id 401 replaces the identifier made on the device, and the attach address
    // contains 401. The attach can therefore not be formed until the upload has been answered.
    service.script("POST", "/api/v1/programs/", FakeReply::json(QJsonObject{{"id", "401"}, {"public", false}}));
    service.script("POST", "/api/v1/challenges/ch-5/add_program/401/", FakeReply::json(QJsonObject{}));
    const ProgramModelPtr fresh = storedProgram("0C6F7E4A-8E61-4C0B-9C3B-0D6A1E0F5B11", 1);
    // The value tests false here and also after the failed upload further down, so it does not
    // tell success from failure. The state checked afterwards does.
    EXPECT_FALSE(valueOf(challenge->saveNewProgram(fresh)));
    EXPECT_EQ(sentLines(), (QStringList{"POST /api/v1/programs/", "POST /api/v1/challenges/ch-5/add_program/401/"}));
    // The held object is updated in place: program and file both move to 401, and both name ch-5
    // as their challenge.
    EXPECT_EQ(fresh->identifier(), "401");
    EXPECT_EQ(fresh->challengeId(), "ch-5");
    EXPECT_EQ(fresh->programFile()->challengeId(), "ch-5");
    EXPECT_EQ(fresh->programFile()->identifier(), "401");
    EXPECT_EQ(fresh->databaseStatus(), qint64(ProgramDatabaseStatus::InSync));
    EXPECT_EQ(challenge->programIdentifier(), "401");
    // Two records change identifier, the program and its file, but observers hear of it one time.
    EXPECT_EQ(newIdentifiers, QStringList{"401"}) << "told once";
    EXPECT_EQ(challenge->challengeProgram(), fresh);

    service.clearRequests();
    service.script("POST", "/api/v1/challenges/ch-5/add_program/77/", FakeReply::json(QJsonObject{}));
    valueOf(challenge->saveNewProgram(storedProgram("77", 0)));
    EXPECT_EQ(sentLines(), QStringList{"POST /api/v1/challenges/ch-5/add_program/77/"}) << "known to the service: attached only";
    EXPECT_EQ(challenge->programIdentifier(), "77");

    service.clearRequests();
    // The upload is refused, so there is no service identifier to attach with. The challenge keeps
    // 77 from the phase before.
    service.script("POST", "/api/v1/programs/", FakeReply::serviceError(500, 500, "Broken"));
    const ProgramModelPtr refused = storedProgram("1B4E28BA-2FA1-11D2-883F-0016D3CCA427", 1);
    EXPECT_FALSE(valueOf(challenge->saveNewProgram(refused))) << "the failure is absorbed";
    EXPECT_EQ(sentLines(), QStringList{"POST /api/v1/programs/"});
    EXPECT_EQ(refused->databaseStatus(), qint64(ProgramDatabaseStatus::Changed)) << "waits for the next pass";
    EXPECT_EQ(challenge->programIdentifier(), "77");
}

// Taking the program off clears both links; without one nothing is asked; a challenge made
// here asks nothing at all.
TEST_F(ChallengeServiceCallsTest, AttachingAndResettingTheProgram) {
    const auto challenge = storedServiceChallenge();
    EXPECT_FALSE(failureOf(challenge->resetToDefaultProgram()));
    EXPECT_TRUE(service.requests().isEmpty()) << "nothing attached";

    // The tie is stored on both sides: the program and its file name ch-5, and the next write
    // makes ch-5 name 88. Resetting has to clear all three fields.
    const ProgramModelPtr program = storedProgram("88", 0, QString("ch-5"));
    store().write([&] { challenge->setProgramIdentifier("88"); });
    service.script("DELETE", "/api/v1/challenges/ch-5/add_program/88/", FakeReply::serviceError(500, 500, "Broken"));
    EXPECT_TRUE(failureOf(challenge->resetToDefaultProgram()));
    EXPECT_EQ(challenge->programIdentifier(), "88") << "a refusal changes nothing";
    // The same call is repeated after the refusal. A 204 without a body counts as success, and the
    // links are cleared after that reply.
    service.script("DELETE", "/api/v1/challenges/ch-5/add_program/88/", FakeReply::raw(204, "", ""));
    EXPECT_FALSE(failureOf(challenge->resetToDefaultProgram()));
    EXPECT_FALSE(challenge->programIdentifier());
    EXPECT_FALSE(program->challengeId());
    EXPECT_FALSE(program->programFile()->challengeId());
    EXPECT_FALSE(challenge->challengeProgram());

    service.clearRequests();
    const auto local = storedLocalChallenge();
    const ProgramModelPtr mine = storedProgram("99", 0);
    // L-1 is not known to the service, so attaching is local work: the call gives back the program
    // it was handed and records 99 on the challenge.
    EXPECT_EQ(valueOf(local->attachProgram(mine)), mine);
    EXPECT_EQ(local->programIdentifier(), "99");
    // The order of these checks matters: the lookup goes by programIdentifier, and the program's
    // own challengeId is read after it.
    EXPECT_EQ(local->challengeProgram(), mine) << "found by programIdentifier, then tied";
    EXPECT_EQ(mine->challengeId(), "L-1");
    EXPECT_EQ(mine->programFile()->challengeId(), "L-1");
    EXPECT_FALSE(failureOf(local->resetToDefaultProgram()));
    EXPECT_FALSE(local->programIdentifier());
    EXPECT_FALSE(mine->challengeId());
    EXPECT_TRUE(service.requests().isEmpty());
}

// A stored program changed here and not yet sent is kept when the service's copy comes.
TEST_F(ChallengeServiceCallsTest, TheServicesProgramDoesNotOverwriteUnsentChanges) {
    const ProgramModelPtr mine = storedProgram("305", 1);
    const auto challenge = storedServiceChallenge();
    // The load yields the very object stored before, not a second record for 305. The title given
    // by storedProgram shows that the service's fields were not copied over it, while the
    // challenge is still linked to it.
    EXPECT_EQ(valueOf(challenge->loadPrograms()), mine);
    EXPECT_EQ(mine->title(), "Program 305");
    EXPECT_EQ(challenge->programIdentifier(), "305");
}

// A device-only challenge's photo copies go with it, and only its own.
TEST_F(ChallengeServiceCallsTest, DeletingRemovesTheChallengeItsLinksAndAnswersOnlyOnceTheServiceAgreed) {
    const auto challenge = storedServiceChallengeWith({QString("x"), QString("y")});
    challenge->setActivity(activityWithSteps());
    // Binds one answer by hand, without a load, so that the deletion has a binding to undo.
    challenge->activity()->steps()[0]->stepAnswer()->setChallengeAnswer(challenge->answers()[0]);
    // Registers the activity under its public identifier; after the deletion a lookup of pub-5
    // must find nothing.
    ChallengeModel::setActivity(challenge->activity(), "pub-5");
    // The refusal comes first: both answers, the link and the challenge must all survive it.
    service.script("DELETE", "/api/v1/challenges/ch-5/", FakeReply::serviceError(500, 500, "Broken"));
    EXPECT_TRUE(failureOf(challenge->deleteChallenge()));
    EXPECT_EQ(stored("ChallengeAnswerModel"), 2);
    EXPECT_EQ(stored("ChallengeActivityModel"), 1);
    EXPECT_TRUE(storedChallenge("ch-5"));

    service.script("DELETE", "/api/v1/challenges/ch-5/", FakeReply::raw(204, "", ""));
    EXPECT_FALSE(failureOf(challenge->deleteChallenge()));
    EXPECT_EQ(stored("ChallengeAnswerModel"), 0);
    EXPECT_EQ(stored("ChallengeActivityModel"), 0);
    EXPECT_FALSE(storedChallenge("ch-5"));
    EXPECT_FALSE(bound(challenge->activity()->steps()[0]));
    EXPECT_FALSE(ChallengeModel::activityFromActivityId("pub-5"));

    service.clearRequests();
    const auto local = storedLocalChallenge();
    // steps()[1] is the photo step with order 2. Sending its picture for a device-only challenge
    // leaves a copy under answers/L-1, the folder checked below.
    ASSERT_TRUE(valueOf(local->sendAnswerMediaUrl(QUrl::fromLocalFile(photoFile()), steps()[1], {})));
    QString error;
    // A copy for L-2 with the same order 2 shows that the deletion goes by challenge and not by
    // order.
    const QString otherCopy = ChallengePhotoCopies::keep("L-2", 2, "jpg", "other", error);
    EXPECT_FALSE(failureOf(local->deleteChallenge()));
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_FALSE(storedChallenge("L-1"));
    EXPECT_EQ(stored("ChallengeAnswerModel"), 0);
    EXPECT_FALSE(QDir(QDir(folder.filePath("data")).filePath("answers/L-1")).exists()) << "its photo copies go with it";
    EXPECT_TRUE(QFile::exists(otherCopy)) << "another challenge's stay";
}

// For review: the steps in the reply's order, each bound to its answer, nothing stored.
TEST_F(ChallengeServiceCallsTest, AChallengeIsLoadedWithItsStepsForReview) {
    const StepList reviewed = valueOf(ChallengeModel::loadStepsWithAnswersForChallengeId("ch-5"));
    // Step 2 reads "2:" here, not "2:-" as after an ordinary load: for review an answer without
    // text is bound as well. Step 4 has no answer at all.
    EXPECT_EQ(boundTexts(reviewed), (QStringList{"1:Blue first", "2:", "3:C", "4:-"}));
    EXPECT_EQ(sentLines(), (QStringList{"GET /api/v1/challenges/ch-5/", "GET /api/v1/activities/act-5/steps/", "GET " + answers5}));
    // Counts cannot be negative, so a sum of zero means that each of the three classes is empty.
    EXPECT_EQ(stored("ChallengeModel") + stored("ChallengeAnswerModel") + stored("ChallengeActivityModel"), 0);

    service.clearRequests();
    // The reply is valid JSON, but results is a number where a list of steps is needed. The load
    // must fail there and not go on to the answers.
    service.script("GET", "/api/v1/activities/act-5/steps/", FakeReply::jsonText("{\"results\": 3}"));
    EXPECT_TRUE(failureOf(ChallengeModel::loadStepsWithAnswersForChallengeId("ch-5")));
    EXPECT_EQ(service.count("GET", answers5), 0) << "no answers without steps";
}

}  // namespace
}  // namespace kuldar::test
