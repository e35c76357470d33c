// The challenge sync controller against the fake content service: whole runs, the start and
// cancel rules, the codes a challenge ends a run with, runs offline and runs after an interrupted
// one.
#include "app/content/SyncingError.h"
#include "app/content/records/StepAnswerType.h"
#include "tests/app/content/ChallengeSyncFixture.h"

#include <QFile>

namespace kuldar::test {
namespace {

// Tests build records in the store, script replies on the fake service, start a run and let it
// finish before comparing codes, identifiers and requests. A run needs both the operation queue
// and Qt's event loop to turn, so tests that cannot wait for its end drive the two by hand. The
// codes used are 1 for waiting, 3 for being sent, 4 for known to the service with work left, and 0
// for settled. A successful get-or-assign replaces the local record by one with the service's
// identifier, so results are looked up again by identifier. told counts the delegate's calls
// across a whole test.
class ChallengeSyncControllerTest : public ChallengeSyncFixture {
protected:
    // Reads the answers the challenge itself lists, which is a different check from finding an
    // answer record by its identifier: a sent answer must also appear in this list.
    QStringList answersListedUnder(const QString& challengeId) {
        QStringList identifiers;
        for (const auto& listed : challengeWithId(challengeId)->answers()) identifiers << listed->identifier().value_or("?");
        return identifiers;
    }
    // True once the three queues are gone, which the tests expect after a finished run and after a
    // cancelled one.
    bool released() const { return !controller->challengeQueue() && !controller->answerQueue() && !controller->attachProgramQueue(); }
};

// Follows one device-only challenge through a full run: L-1 becomes c-1, the program becomes
// p-501, and answers 1 and 7 become s-1 and s-7. Answer 2 has no text, so it is not sent and its
// record is dropped.
TEST_F(ChallengeSyncControllerTest, ARunSendsWhatWasStartedSignedOut) {
    const QString programId = "0C6F7E4A-8E61-4C0B-9C3B-0D6A1E0F5B11";
    const auto local = localChallenge("L-1", "act-1", programId);
    answer("A-1", local, 1, StepAnswerTypeText, QString("hello"));
    answer("A-2", local, 2, StepAnswerTypeText, QString());
    answer("A-7", local, 7, StepAnswerTypePhoto, photo());
    const ProgramModelPtr attached = program(programId, 1);
    service.script("GET", root("/challenges/myself/get_or_assign/act-1"), challengeReply("c-1", "act-1"));
    service.script("POST", root("/programs/"), FakeReply::json(QJsonObject{{"id", "p-501"}, {"public", false}}));
    service.script("POST", root("/challenges/c-1/add_program/p-501/"), FakeReply::json(QJsonObject{}));
    service.script("POST", root("/challenges/c-1/answers/0/1/"), answerReply("s-1", 1));
    service.script("POST", root("/challenges/c-1/answers/0/7/"), answerReply("s-7", 7));

    controller->startSyncChallenges(ChallengeModel::localChallenges(), this, &owner);
    // Checked before the event loop turns again, so the code 3 must be set inside the start call
    // itself.
    EXPECT_EQ(local->databaseStatus(), 3) << "being sent";
    waitUntilFree();

    QStringList requests = sent();
    // takeFirst needs a list that is not empty, so the test stops here if nothing was sent.
    ASSERT_FALSE(requests.isEmpty());
    // This request has to come first, since the identifier c-1 in the later addresses comes from
    // its reply.
    EXPECT_EQ(requests.takeFirst(), "GET " + root("/challenges/myself/get_or_assign/act-1"));
    // Answers and program travel independently, so their order is not fixed and the list is sorted
    // before comparing. The upload still has to precede the attachment, because p-501 is taken
    // from the upload's reply.
    requests.sort();
    EXPECT_EQ(requests, (QStringList{"POST " + root("/challenges/c-1/add_program/p-501/"), "POST " + root("/challenges/c-1/answers/0/1/"),
                                     "POST " + root("/challenges/c-1/answers/0/7/"), "POST " + root("/programs/")}))
        << "nothing for the empty answer";
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(released());
    const auto stored = challengeWithId("c-1");
    ASSERT_TRUE(stored);
    // Code 0 needs both kinds of work done: the answers and the attachment went through.
    EXPECT_EQ(stored->databaseStatus(), 0);
    EXPECT_EQ(stored->programIdentifier(), "p-501");
    EXPECT_EQ(attached->databaseStatus(), 0);
    EXPECT_EQ(answersListedUnder("c-1"), (QStringList{"s-1", "s-7"}));
    EXPECT_FALSE(challengeWithId("L-1"));
    for (const char* gone : {"A-1", "A-2", "A-7"}) EXPECT_FALSE(answerWithId(gone)) << gone;
    // The link made on the device goes too, together with L-1 and its three answers.
    EXPECT_FALSE(ChallengeActivityModel::objectLocalFromActivityId("act-1"));
    const QString log = crashLog();
    for (const char* line : {"startAttachProgram - Thread: ", "startAttachProgram - seal closure - Thread: ",
                             "startAttachProgram - done closure - Thread: "})
        EXPECT_TRUE(log.contains(line)) << line;
}

TEST_F(ChallengeSyncControllerTest, StartRules) {
    // No service root: no run, the delegate is neither kept nor told.
    SyncingChallengeController rootless(*layer, [] { return std::optional<QString>(); });
    // The root is asked for through a function, and here it returns no value. The call must leave
    // the controller as if it had not been started.
    rootless.startSyncChallenges({localChallenge("L-1", "act-1")}, this, &owner);
    EXPECT_EQ(rootless.status(), SyncingChallengeController::SyncingState::free);
    EXPECT_FALSE(rootless.delegate());
    EXPECT_EQ(told, 0);

    // Nothing to send: told before the call returns.
    const auto settled = knownChallenge("c-0", 0);
    // Code 4 says that work is left, but c-4 has neither an answer nor a program, so there is
    // nothing to send and the code stays as it was.
    const auto idle = knownChallenge("c-4", 4);
    controller->startSyncChallenges({settled, idle}, this, &owner);
    // No event loop has turned since the call, so the delegate was told from inside it.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(controller->status(), SyncingChallengeController::SyncingState::free);
    EXPECT_TRUE(released());
    EXPECT_EQ(idle->databaseStatus(), 4) << "no program to attach";
    EXPECT_TRUE(service.requests().isEmpty());

    // A second start during a run only replaces the delegate, which is told once at the end.
    struct Other : SyncingChallengeControllerDelegate {
        void didFinishSyncChallenges() override { ++told; }
        int told = 0;
    } other;
    service.script("GET", root("/challenges/myself/get_or_assign/act-1"), challengeReply("c-1", "act-1"));
    // L-1 is still waiting here, because the start without a root did not touch it.
    controller->startSyncChallenges(ChallengeModel::localChallenges(), this, &owner);
    EXPECT_EQ(controller->status(), SyncingChallengeController::SyncingState::started);
    // c-9 has code 4 and a program, so a run that accepted it would have sent something. One GET
    // and an unchanged code 4 show that it was left out.
    controller->startSyncChallenges({knownChallenge("c-9", 4, QString("p-9"))}, &other, &owner);
    waitUntilFree();
    // This 1 is from the idle start above. The first delegate is not told of the second run, as it
    // was replaced before the end.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(other.told, 1);
    EXPECT_EQ(sent(), QStringList{"GET " + root("/challenges/myself/get_or_assign/act-1")}) << "the second list is ignored";
    EXPECT_EQ(challengeWithId("c-9")->databaseStatus(), 4);
}

TEST_F(ChallengeSyncControllerTest, CancelRules) {
    controller->cancel();  // no run: nothing happens
    EXPECT_EQ(controller->status(), SyncingChallengeController::SyncingState::free);

    // Cancelled before any operation started: nothing is sent, the delegate never told.
    const auto local = localChallenge("L-1", "act-1");
    answer("A-1", local, 1, StepAnswerTypeText, QString("hello"));
    controller->startSyncChallenges({local}, this, &owner);
    // Cancelled in the same turn as the start, before the queue could run an operation.
    controller->cancel();
    EXPECT_EQ(controller->status(), SyncingChallengeController::SyncingState::free);
    EXPECT_TRUE(released());
    EXPECT_FALSE(controller->delegate());
    // Gives leftover operations several chances to run, so that the empty request list is not just
    // a matter of checking too early.
    for (int turn = 0; turn < 5; ++turn) {
        queue.runUntilIdle();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(service.requests().isEmpty());

    // Cancelled while the request is under way (a sign-out): the reply changes nothing.
    service.script("GET", root("/challenges/myself/get_or_assign/act-1"), challengeReply("c-1", "act-1"));
    // Cancels from within the signal for the arriving request, so the run ends after sending and
    // before its reply is handled. The same L-1 is started again, which also shows that the first
    // cancel left it sendable.
    QObject::connect(&service, &FakeContentService::received, &owner, [this] { controller->cancel(); });
    controller->startSyncChallenges({local}, this, &owner);
    // The status alone would not do, as it is also free when no run was ever started. The recorded
    // request proves that this run got as far as sending.
    spinUntil([&] {
        queue.runUntilIdle();
        return service.requests().size() == 1 && controller->status() == SyncingChallengeController::SyncingState::free;
    });
    // Lets the late reply come in; without these turns the checks below would pass before it had
    // arrived.
    for (int turn = 0; turn < 20; ++turn) {
        queue.runUntilIdle();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(challengeWithId("c-1")) << "the late reply is not stored";
    EXPECT_TRUE(challengeWithId("L-1"));
    // The answer still belongs to L-1: a handled reply would have moved it to c-1.
    EXPECT_EQ(answerWithId("A-1")->challengeIdentifier(), "L-1");
}

TEST_F(ChallengeSyncControllerTest, SigningOutCancelsTheRunFirst) {
    bool signedInAtCancel = false;
    // The handler notes the account state before it cancels. Both conditions must still hold at
    // that moment, so the run ends while the token is present.
    accounts.addBeforeSignOut([&] {
        signedInAtCancel = accounts.isLoggedIn() && server->isAuthorized();
        controller->cancel();
    });
    controller->startSyncChallenges({localChallenge("L-1", "act-1")}, this, &owner);
    (void)accounts.logout();
    EXPECT_TRUE(signedInAtCancel);
    EXPECT_EQ(controller->status(), SyncingChallengeController::SyncingState::free);
    for (int turn = 0; turn < 5; ++turn) {
        queue.runUntilIdle();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(service.requests().isEmpty()) << "no request leaves without the token";
    EXPECT_EQ(told, 0);
}

TEST_F(ChallengeSyncControllerTest, CancelRollsBackAnOpenWrite) {
    const auto local = localChallenge("L-1", "act-1");
    controller->startSyncChallenges({local}, this, &owner);
    // Leaves a write open on purpose, as if the cancel came in the middle of one. Cancelling must
    // close it and discard its changes, so the name returns to having no value.
    store().beginWrite();
    local->setName(QString("half written"));
    controller->cancel();
    EXPECT_FALSE(store().inWriteTransaction());
    EXPECT_EQ(local->name(), std::nullopt);
}

// The codes one challenge ends a run with, by what happens to it.
TEST_F(ChallengeSyncControllerTest, EndStates) {
    // Since a get-or-assign renames a challenge, the identifier read afterwards can differ from
    // the one made: L-bare is checked as c-bare, but L-fail keeps its name because its request
    // failed.
    struct Row {
        const char* what;
        std::function<std::shared_ptr<ChallengeModel>()> make;
        QString checked;  // the record whose code is read after the run
        qint64 after;
    };
    // The replies for all rows are set up front, because the rows share a single run. Each row has
    // its own challenge, so their addresses do not collide.
    service.script("GET", root("/challenges/myself/get_or_assign/act-fail"), FakeReply::serviceError(500, 0, "Broken"));
    service.script("GET", root("/challenges/myself/get_or_assign/act-bare"), challengeReply("c-bare", "act-bare"));
    service.script("GET", root("/challenges/myself/get_or_assign/act-answered"), challengeReply("c-answered", "act-answered"));
    service.script("POST", root("/challenges/c-answered/answers/0/1/"), answerReply("s-answered", 1));
    service.script("POST", root("/challenges/c-both/answers/0/1/"), answerReply("s-both", 1));
    service.script("POST", root("/challenges/c-both/add_program/p-0/"), FakeReply::json(QJsonObject{}));
    service.script("POST", root("/challenges/c-refused/answers/0/1/"), FakeReply::serviceError(400, 17, "Refused"));
    // Code 91 inside the error is what matters, not the failure as such: c-91 ends at 0 with its
    // program recorded, while the 500 for c-attach leaves 4 and the attachment to be tried again.
    service.script("POST", root("/challenges/c-91/add_program/p-0/"), FakeReply::serviceError(400, 91, "Already attached"));
    service.script("POST", root("/challenges/c-attach/add_program/p-0/"), FakeReply::serviceError(500, 0, "Broken"));
    // Code 0 means that the service already has p-0, so the three rows using it attach it without
    // an upload.
    program("p-0", 0);
    const std::vector<Row> rows = {
        {"the get-or-assign fails", [&] { return localChallenge("L-fail", "act-fail"); }, "L-fail", 1},
        {"the get-or-assign brings nothing along", [&] { return localChallenge("L-bare", "act-bare"); }, "c-bare", 0},
        {"answers came along and went, no program",
         [&] {
             // Ends at 4 although its answer was sent: with no program attached the challenge is
             // not settled. The row above brought nothing along and ends at 0.
             const auto made = localChallenge("L-answered", "act-answered");
             answer("A-answered", made, 1, StepAnswerTypeText, QString("x"));
             return made;
         },
         "c-answered", 4},
        {"answers and the program both went",
         [&] {
             // The counterpart to the row before: one answer as well, but also a program. With
             // both sent, 4 becomes 0.
             const auto made = knownChallenge("c-both", 4, QString("p-0"));
             answer("A-both", made, 1, StepAnswerTypeText, QString("x"));
             return made;
         },
         "c-both", 0},
        {"an answer upload fails",
         [&] {
             // The refused answer goes back to 1 and the challenge stays at 4, which is what lets
             // a later run pick both up.
             const auto made = knownChallenge("c-refused", 0);
             store().write([&] { made->setDatabaseStatus(4); });
             answer("A-refused", made, 1, StepAnswerTypeText, QString("x"));
             return made;
         },
         "c-refused", 4},
        {"the service had the program already (91)", [&] { return knownChallenge("c-91", 4, QString("p-0")); }, "c-91", 0},
        {"the attachment fails otherwise", [&] { return knownChallenge("c-attach", 4, QString("p-0")); }, "c-attach", 4},
    };
    QList<std::shared_ptr<ChallengeModel>> challenges;
    // The records are made here, after all replies are in place, and are then synced together, so
    // a failing row also must not disturb its neighbours.
    for (const Row& row : rows) challenges << row.make();
    sync(challenges);
    EXPECT_EQ(told, 1) << "told once, after every challenge settled";
    for (const Row& row : rows) {
        const auto checked = challengeWithId(row.checked);
        ASSERT_TRUE(checked) << row.what;
        EXPECT_EQ(checked->databaseStatus(), row.after) << row.what;
    }
    EXPECT_EQ(challengeWithId("c-91")->programIdentifier(), "p-0");
    EXPECT_EQ(answerWithId("A-refused")->databaseStatus(), 1);
    EXPECT_EQ(answersListedUnder("c-answered"), QStringList{"s-answered"});
}

// A run may succeed in part. After the first run c-1 is known to the service with code 4, s-1 is
// stored, and A-2 waits with code 1; the second run has to send A-2 alone.
TEST_F(ChallengeSyncControllerTest, AFailedAnswerIsSentAgainByTheNextRunWithoutANewGetOrAssign) {
    const auto local = localChallenge("L-1", "act-1");
    answer("A-1", local, 1, StepAnswerTypeText, QString("first"));
    answer("A-2", local, 2, StepAnswerTypeText, QString("second"));
    service.script("GET", root("/challenges/myself/get_or_assign/act-1"), challengeReply("c-1", "act-1"));
    service.script("POST", root("/challenges/c-1/answers/0/1/"), answerReply("s-1", 1));
    service.script("POST", root("/challenges/c-1/answers/0/2/"), FakeReply::serviceError(400, 17, "Refused"));
    sync(ChallengeModel::localChallenges());
    EXPECT_EQ(challengeWithId("c-1")->databaseStatus(), 4);
    EXPECT_EQ(answersListedUnder("c-1"), (QStringList{"A-2", "s-1"})) << "the sent one is listed although the other failed";
    EXPECT_EQ(answerWithId("A-2")->databaseStatus(), 1);

    service.clearRequests();
    // Replaces the refusal for answer 2. The lookup through localChallenges must return c-1 as
    // well, since L-1 no longer exists.
    service.script("POST", root("/challenges/c-1/answers/0/2/"), answerReply("s-2", 2));
    sync(ChallengeModel::localChallenges());
    EXPECT_EQ(sent(), QStringList{"POST " + root("/challenges/c-1/answers/0/2/")});
    EXPECT_EQ(answersListedUnder("c-1"), (QStringList{"s-1", "s-2"}));
    // One call for each of the two runs, including the one in which an answer failed.
    EXPECT_EQ(told, 2);
}

TEST_F(ChallengeSyncControllerTest, OfflineARunFailsAndTheNextOneSendsEverything) {
    const auto local = localChallenge("L-1", "act-1");
    answer("A-1", local, 1, StepAnswerTypeText, QString("x"));
    // Paired with L-1 to cover both starting points: a challenge the service has never seen, and
    // one it knows with an answer and a program still to go.
    const auto known = knownChallenge("c-2", 4, QString("p-0"));
    answer("A-2", known, 1, StepAnswerTypeText, QString("y"));
    program("p-0", 0);
    reachability.reachable = false;
    sync(ChallengeModel::localChallenges());
    EXPECT_TRUE(service.requests().isEmpty());
    // The delegate is told even though nothing could be sent.
    EXPECT_EQ(told, 1);
    // Each record falls back to its own waiting code and not to a common one: 1 for the
    // device-only challenge, 4 for the known one. None may stay at 3.
    EXPECT_EQ(local->databaseStatus(), 1);
    EXPECT_EQ(known->databaseStatus(), 4);
    EXPECT_EQ(answerWithId("A-1")->databaseStatus(), 1);
    EXPECT_EQ(answerWithId("A-2")->databaseStatus(), 1);

    reachability.reachable = true;
    service.script("GET", root("/challenges/myself/get_or_assign/act-1"), challengeReply("c-1", "act-1"));
    service.script("POST", root("/challenges/c-1/answers/0/1/"), answerReply("s-1", 1));
    service.script("POST", root("/challenges/c-2/answers/0/1/"), answerReply("s-2", 1));
    service.script("POST", root("/challenges/c-2/add_program/p-0/"), FakeReply::json(QJsonObject{}));
    sync(ChallengeModel::localChallenges());
    // The four are the get-or-assign, one answer for each challenge, and the attachment of p-0.
    // The program has code 0, so it is not uploaded.
    EXPECT_EQ(service.requests().size(), 4);
    EXPECT_EQ(challengeWithId("c-1")->databaseStatus(), 4) << "no program to attach";
    EXPECT_EQ(challengeWithId("c-2")->databaseStatus(), 0);
}

// Code 3 on stored records with no run active is what an interrupted run leaves behind. The first
// run sends the device-only challenge again, but puts the known one and its answer back to
// waiting; the second run sends that answer.
TEST_F(ChallengeSyncControllerTest, RecordsLeftBeingSentAreSentByTheNextRun) {
    const auto local = localChallenge("L-1", "act-1");
    const auto known = knownChallenge("c-2", 3);
    const auto waiting = answer("A-2", known, 1, StepAnswerTypeText, QString("y"), 3);
    store().write([&] { local->setDatabaseStatus(3); });
    service.script("GET", root("/challenges/myself/get_or_assign/act-1"), challengeReply("c-1", "act-1"));

    sync(ChallengeModel::localChallenges());
    EXPECT_EQ(sent(), QStringList{"GET " + root("/challenges/myself/get_or_assign/act-1")});
    // L-1 had no answers and no program, so the get-or-assign alone settles it.
    EXPECT_EQ(challengeWithId("c-1")->databaseStatus(), 0);
    EXPECT_EQ(known->databaseStatus(), 4) << "the service has it: its work is left";
    // The answer returns to 1 without having been sent in this run, as the single GET above shows.
    EXPECT_EQ(waiting->databaseStatus(), 1);

    service.clearRequests();
    service.script("POST", root("/challenges/c-2/answers/0/1/"), answerReply("s-2", 1));
    sync(ChallengeModel::localChallenges());
    EXPECT_EQ(sent(), QStringList{"POST " + root("/challenges/c-2/answers/0/1/")});
    EXPECT_EQ(known->databaseStatus(), 4) << "no program to attach";
}

}  // namespace
}  // namespace kuldar::test
