// The challenge sync's three operations against the fake content service: get-or-assign, one
// answer, one program attached; their requests, store writes and errors.
#include "app/content/SyncingAnswerOperation.h"
#include "app/content/SyncingAttachProgramOperation.h"
#include "app/content/SyncingChallengeOperation.h"
#include "app/content/SyncingError.h"
#include "app/content/records/StepAnswerType.h"
#include "app/platform/BoundedFile.h"
#include "tests/app/content/ChallengeSyncFixture.h"

#include <QFile>

namespace kuldar::test {
namespace {

// Runs single operations in a queue of its own, without the controller, so requests, store writes
// and errors can be tied to one operation.
class ChallengeSyncOperationsTest : public ChallengeSyncFixture {
protected:
    // Queued as the controller queues them, taking the promise at once.
    template <typename Operation>
    auto run(const std::shared_ptr<Operation>& operation) {
        // The operation is queued before its promise is read, and nothing spins the event loop
        // between the two.
        operations.addOperation(operation);
        return operation->promise();
    }
    std::shared_ptr<SyncingChallengeOperation> getOrAssign(const QString& activityId, const QString& localId,
                                                           const std::optional<QString>& programId = std::nullopt) {
        return std::make_shared<SyncingChallengeOperation>(activityId, localId, programId, service.apiRoot(), *layer);
    }
    std::shared_ptr<SyncingAnswerOperation> sending(const std::shared_ptr<ChallengeAnswerModel>& local, const QString& challengeId) {
        // The answer is passed by reference to the record, while the challenge identifier comes
        // separately, so the request path follows the argument and not the record's own field.
        return std::make_shared<SyncingAnswerOperation>(service.apiRoot(), *local, challengeId, *layer);
    }
    std::shared_ptr<SyncingAttachProgramOperation> attaching(const QString& programId, const QString& challengeId) {
        return std::make_shared<SyncingAttachProgramOperation>(programId, challengeId, service.apiRoot(), *layer);
    }

    OperationQueue operations;
};

// Follows one successful exchange: a local challenge with two answers and a program goes in under
// "L-1", and the service answers with "c-1". Everything that pointed at the old identifier has to
// point at the new one, and the local challenge and its link have to be gone.
TEST_F(ChallengeSyncOperationsTest, GetOrAssignPutsTheServicesChallengeInPlaceOfTheLocalOne) {
    const auto local = localChallenge("L-1", "act-1", QString("P-LOCAL"));
    answer("A-1", local, 1, StepAnswerTypeText, QString("hello"));
    // Code 0 sets this answer apart from the first, which has the default 1. Both must move, so
    // the move may not filter by code.
    answer("A-2", local, 2, StepAnswerTypeText, QString("sent before"), 0);
    const ProgramModelPtr attached = program("P-LOCAL", 1);
    service.script("GET", root("/challenges/myself/get_or_assign/act-1"), challengeReply("c-1", "act-1"));

    const auto stored = valueOf(run(getOrAssign("act-1", "L-1", QString("P-LOCAL"))));

    // Compares the whole list, so an extra request fails the test as well as a wrong path.
    EXPECT_EQ(sent(), QStringList{"GET " + root("/challenges/myself/get_or_assign/act-1")}) << "no closing slash";
    ASSERT_TRUE(stored);
    // Compares pointers: the promise must deliver the very object the store returns for "c-1", not
    // an equal copy.
    EXPECT_EQ(stored, challengeWithId("c-1")) << "resolves with the stored record";
    // The code is 4 because answers and a program came along; the next test shows 0 when neither
    // did.
    EXPECT_EQ(stored->databaseStatus(), 4);
    EXPECT_EQ(stored->programIdentifier(), "P-LOCAL");
    EXPECT_EQ(stored->activityIdentifier(), "act-1");
    // The program record was fetched before the run, so this also shows that the stored object
    // itself was changed.
    EXPECT_EQ(attached->challengeId(), "c-1");
    QStringList moved;
    for (const auto& listed : stored->answers()) moved << *listed->identifier() + ":" + *listed->challengeIdentifier();
    EXPECT_EQ(moved, (QStringList{"A-1:c-1", "A-2:c-1"})) << "answers at any code move";
    EXPECT_FALSE(challengeWithId("L-1"));
    EXPECT_FALSE(ChallengeActivityModel::objectLocalFromActivityId("act-1"));
}

// Pins which code the stored challenge ends with. It is 4 as soon as an answer or a program
// identifier came along, and 0 otherwise. The last row has the service return the identifier the
// local challenge already has, where removing the local record would remove the result too.
TEST_F(ChallengeSyncOperationsTest, GetOrAssignCodesAndTheChallengeTheServiceAlreadyHad) {
    struct Case {
        const char* name;
        bool withAnswer;
        std::optional<QString> programId;
        QString serviceId;
        qint64 status;
    };
    // In the second row "P-GONE" was never stored, yet the code is still 4 and the identifier is
    // kept: the name alone counts, not a record behind it.
    const std::vector<Case> cases = {
        {"nothing came along", false, std::nullopt, "c-2", 0},
        {"a program that is not stored", false, QString("P-GONE"), "c-3", 4},
        {"an answer", true, std::nullopt, "c-4", 4},
        {"the service's own identifier", true, std::nullopt, "L-5", 4},
    };
    int next = 0;
    for (const Case& c : cases) {
        // Gives the first three rows "L-1" to "L-3", so no row meets a record left by another.
        // Only the last row reuses the service's identifier.
        const QString localId = c.serviceId == "L-5" ? "L-5" : QString("L-%1").arg(++next);
        const QString activity = "act-" + c.serviceId;
        const auto local = localChallenge(localId, activity, c.programId);
        if (c.withAnswer) answer("A-" + c.serviceId, local, 1, StepAnswerTypeText, QString("x"));
        service.script("GET", root("/challenges/myself/get_or_assign/") + activity, challengeReply(c.serviceId, activity));

        const auto stored = valueOf(run(getOrAssign(activity, localId, c.programId)));
        ASSERT_TRUE(stored) << c.name;
        EXPECT_EQ(stored->databaseStatus(), c.status) << c.name;
        EXPECT_EQ(stored->programIdentifier(), c.programId) << c.name;
        ASSERT_TRUE(challengeWithId(c.serviceId)) << c.name << ": the stored record stays";
        // A pointer can outlive its record, so a non-null result is not enough; the record must
        // also still be valid in the store.
        EXPECT_FALSE(stored->isInvalidated()) << c.name;
        // Expects the local identifier to be found only when it equals the service's. For "L-1"
        // and "c-2" both sides are false, for "L-5" both are true.
        EXPECT_EQ(challengeWithId(localId) != nullptr, localId == c.serviceId) << c.name;
    }
}

// Whatever goes wrong, the local challenge must be left as it was, with its answer and link in
// place and its code at 1. The rows separate a refusal, which keeps the server's domain and code,
// from replies that arrive but cannot be used, which get a sync error.
TEST_F(ChallengeSyncOperationsTest, AFailedGetOrAssignPutsTheActivitysChallengeBackToOne) {
    struct Case {
        const char* name;
        FakeReply reply;
        QString domain;
        int code;
    };
    // A missing identifier or an empty body gives uploadChallenge, while a reply of the wrong
    // shape gives parsing. The last row does have an identifier, so it shows that nothing is
    // stored from a half-readable reply.
    const std::vector<Case> cases = {
        {"a refusal", FakeReply::serviceError(500, 0, "Broken"), ServerManager::errorDomain, 0},
        {"an empty reply", FakeReply::raw(200, "application/json", ""), SyncingErrors::errorDomain, int(SyncingError::uploadChallenge)},
        {"a reply without identifier", FakeReply::json(QJsonObject{{"name", "x"}}), SyncingErrors::errorDomain, int(SyncingError::uploadChallenge)},
        {"an array", FakeReply::json(QJsonArray{QJsonObject{{"id", "c-1"}}}), SyncingErrors::errorDomain, int(SyncingError::parsing)},
        {"activities that are no list", FakeReply::json(QJsonObject{{"id", "c-1"}, {"activities", 3}}), SyncingErrors::errorDomain,
         int(SyncingError::parsing)},
    };
    const auto local = localChallenge("L-1", "act-1");
    answer("A-1", local, 1, StepAnswerTypeText, QString("hello"));
    for (const Case& c : cases) {
        // Each round ends with the code at 1, so it is set to 3 again; otherwise the later check
        // for 1 would pass even if the operation did nothing.
        store().write([&] { local->setDatabaseStatus(3); });
        service.script("GET", root("/challenges/myself/get_or_assign/act-1"), c.reply);
        const std::optional<Error> error = failureOf(run(getOrAssign("act-1", "L-1")));
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain(), c.domain) << c.name;
        EXPECT_EQ(error->code(), c.code) << c.name;
        EXPECT_EQ(local->databaseStatus(), 1) << c.name;
        EXPECT_EQ(answerWithId("A-1")->challengeIdentifier(), "L-1") << c.name;
        EXPECT_TRUE(ChallengeActivityModel::objectLocalFromActivityId("act-1")) << c.name;
        // Two of the replies contain "c-1", and neither may leave a challenge behind.
        EXPECT_FALSE(challengeWithId("c-1")) << c.name;
    }
}

// Text, choice, completion and even an invalid type all go out as a JSON body with a single
// "answer" key. Only a photo is sent differently, as the next test shows.
TEST_F(ChallengeSyncOperationsTest, AnswersArePostedByKind) {
    const auto challenge = knownChallenge("c-1", 4);
    struct Case {
        qint64 type;
        QString text;
    };
    const std::vector<Case> cases = {{StepAnswerTypeMultipleChoice, "2"}, {StepAnswerTypeComplete, "true"}, {StepAnswerTypeText, "hello"},
                                     {StepAnswerTypeInvalid, "odd"}};
    qint64 order = 6;
    for (const Case& c : cases) {
        // Each row has its own order, from 7 to 10, which keeps the paths apart: the first row
        // posts to "/challenges/c-1/answers/0/7/" and is stored as "srv-7".
        ++order;
        const QString path = root(QString("/challenges/c-1/answers/0/%1/").arg(order));
        service.script("POST", path, answerReply(QString("srv-%1").arg(order), order));
        const auto local = answer(QString("A-%1").arg(order), challenge, order, c.type, c.text, 3);
        // Clears after the setup and before the run, so the count of one covers this row only.
        service.clearRequests();

        const auto stored = valueOf(run(sending(local, "c-1")));
        ASSERT_EQ(service.requests().size(), 1);
        const RecordedRequest& request = service.requests().first();
        EXPECT_EQ(request.path, path);
        EXPECT_TRUE(request.parts.isEmpty()) << c.type;
        // The value stays a string for every type: "2" and "true" are not turned into a JSON
        // number or boolean.
        EXPECT_EQ(QJsonDocument::fromJson(request.body).object(), (QJsonObject{{"answer", c.text}})) << c.type;
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored, answerWithId(QString("srv-%1").arg(order)));
        EXPECT_TRUE(local->isInvalidated()) << "the service's record takes the local one's place";
    }
}

// A photo is sent from wherever its copy lies, a home folder with a space in its name included.
TEST_F(ChallengeSyncOperationsTest, APhotoAnswerSendsTheLocalFilesBytesAsOnePart) {
    const auto challenge = knownChallenge("c-1", 4);
    qint64 order = 6;
    for (const QString& name : {QStringLiteral("answer.jpg"), QStringLiteral("Ana Maria/my answer.jpg")}) {
        ++order;
        const QString address = photo(name);
        // The record holds a file address, not a path, so the operation has to convert it before
        // reading.
        const auto local = answer(QString("A-%1").arg(order), challenge, order, StepAnswerTypePhoto, address, 3);
        service.script("POST", root(QString("/challenges/c-1/answers/0/%1/").arg(order)), answerReply(QString("srv-%1").arg(order), order));
        service.clearRequests();

        ASSERT_TRUE(valueOf(run(sending(local, "c-1")))) << qPrintable(name);
        ASSERT_EQ(service.requests().size(), 1) << qPrintable(name);
        const QList<RecordedPart>& parts = service.requests().first().parts;
        ASSERT_EQ(parts.size(), 1);
        EXPECT_EQ(parts.first().name, "answer");
        // The part is called "image.jpg" for both photos, so the user's own file and folder names
        // do not show up in it.
        EXPECT_EQ(parts.first().fileName, "image.jpg");
        EXPECT_EQ(parts.first().contentType, "image/jpeg");
        QFile file(QUrl(address).toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compares with the bytes on disk, which would reveal a photo that was decoded and
        // compressed again on the way.
        EXPECT_EQ(parts.first().data, file.readAll());
    }
}

// Covers failures before the request, in the service's refusal and in reading the reply. In each
// case the answer returns to code 1.
TEST_F(ChallengeSyncOperationsTest, AFailedAnswerIsBackAtOne) {
    const auto challenge = knownChallenge("c-1", 4);
    // Sparse: nothing of it is on disk; read, it would be sent whole.
    QFile huge(folder.filePath("huge.jpg"));
    // One byte over the limit is the smallest size that must be refused. Setting the size without
    // writing data keeps the test quick.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(BoundedFile::mediaFileLimit + 1));
    huge.close();
    struct Case {
        const char* name;
        qint64 type;
        QString text;
        std::optional<FakeReply> reply;  // none: nothing may be sent
        QString domain;
        int code;
    };
    // The three photo rows have no scripted reply because they must fail before anything is sent.
    // Of the replies, one without an identifier or that is no object gives uploadAnswer, while an
    // object whose order has the wrong type gives parsing.
    const std::vector<Case> cases = {
        {"a photo that is no local file", StepAnswerTypePhoto, "https://img.example/a.jpg", std::nullopt, SyncingErrors::errorDomain,
         int(SyncingError::uploadAnswer)},
        {"a photo whose file is gone", StepAnswerTypePhoto, QUrl::fromLocalFile(folder.filePath("gone.jpg")).toString(), std::nullopt,
         SyncingErrors::errorDomain, int(SyncingError::uploadAnswer)},
        {"a photo larger than the media limit", StepAnswerTypePhoto, QUrl::fromLocalFile(huge.fileName()).toString(), std::nullopt,
         SyncingErrors::errorDomain, int(SyncingError::uploadAnswer)},
        {"a refused answer", StepAnswerTypeText, "hello", FakeReply::serviceError(400, 17, "Refused"), ServerManager::errorDomain, 17},
        {"a reply without identifier", StepAnswerTypeText, "hello", FakeReply::json(QJsonObject{{"order", 1}}), SyncingErrors::errorDomain,
         int(SyncingError::uploadAnswer)},
        {"a reply that is no object", StepAnswerTypeText, "hello", FakeReply::json(QJsonArray{}), SyncingErrors::errorDomain,
         int(SyncingError::uploadAnswer)},
        {"a reply the mapper refuses", StepAnswerTypeText, "hello", FakeReply::json(QJsonObject{{"id", "s"}, {"order", QJsonObject{{"n", 1}}}}),
         SyncingErrors::errorDomain, int(SyncingError::parsing)},
    };
    for (const Case& c : cases) {
        // Storing "A-1" again updates the same record with the row's type and text and puts its
        // code back to 3, so the check for 1 at the end means something in every round.
        const auto local = answer("A-1", challenge, 1, c.type, c.text, 3);
        if (c.reply) service.script("POST", root("/challenges/c-1/answers/0/1/"), *c.reply);
        service.clearRequests();

        const std::optional<Error> error = failureOf(run(sending(local, "c-1")));
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain(), c.domain) << c.name;
        EXPECT_EQ(error->code(), c.code) << c.name;
        // Separates the two groups: no request for the photo rows, exactly one for the others, so
        // a failed answer is not retried by the operation itself.
        EXPECT_EQ(service.requests().size(), c.reply ? 1 : 0) << c.name;
        EXPECT_EQ(answerWithId("A-1")->databaseStatus(), 1) << c.name;
    }
}

// Shows both routes. A program at code 0 is attached directly, while one at code 1 is uploaded
// first and then attached under the identifier the upload returned.
TEST_F(ChallengeSyncOperationsTest, AProgramIsAttachedUnderTheServicesIdentifier) {
    const ProgramModelPtr inStep = program("p-1", 0);
    const ProgramModelPtr waiting = program("0C6F7E4A-8E61-4C0B-9C3B-0D6A1E0F5B11", 1);
    service.script("POST", root("/challenges/c-1/add_program/p-1/"), FakeReply::json(QJsonObject{}));
    service.script("POST", root("/programs/"), FakeReply::json(QJsonObject{{"id", "p-501"}, {"public", false}}));
    service.script("POST", root("/challenges/c-2/add_program/p-501/"), FakeReply::json(QJsonObject{}));

    // Resolves with the stored program itself, as pointers are compared.
    EXPECT_EQ(valueOf(run(attaching("p-1", "c-1"))), inStep);
    EXPECT_EQ(sent(), QStringList{"POST " + root("/challenges/c-1/add_program/p-1/")}) << "a program in step is only attached";
    service.clearRequests();
    const ProgramModelPtr sentOne = valueOf(run(attaching("0C6F7E4A-8E61-4C0B-9C3B-0D6A1E0F5B11", "c-2")));
    // The order matters: the second path contains "p-501", which is known only once the upload has
    // been answered.
    EXPECT_EQ(sent(), (QStringList{"POST " + root("/programs/"), "POST " + root("/challenges/c-2/add_program/p-501/")}));
    ASSERT_TRUE(sentOne);
    EXPECT_EQ(sentOne->identifier(), "p-501");
    // The record taken before the run shows the change to 0, so a later attach would not upload it
    // again.
    EXPECT_EQ(waiting->databaseStatus(), 0);
}

TEST_F(ChallengeSyncOperationsTest, AProgramThatCannotBeAttached) {
    // Codes 2 and 3 are refused without a request. Code 1 is allowed to upload, so that program
    // fails only when the service refuses it.
    program("p-deleted", 2);
    program("p-sending", 3);
    program("p-refused", 1);
    service.script("POST", root("/programs/"), FakeReply::serviceError(400, 12, "Refused"));
    struct Case {
        QString programId;
        QString domain;
        int code;
        int requests;
    };
    // The last column is the number of requests. Only "p-refused" reaches the service, and its
    // single request is the upload; the attach must not follow a failed one.
    const std::vector<Case> cases = {
        {"p-missing", SyncingErrors::errorDomain, int(SyncingError::attachProgram), 0},
        {"p-deleted", SyncingErrors::errorDomain, int(SyncingError::attachProgram), 0},
        {"p-sending", SyncingErrors::errorDomain, int(SyncingError::attachProgram), 0},
        {"p-refused", ServerManager::errorDomain, 12, 1},
    };
    for (const Case& c : cases) {
        service.clearRequests();
        const std::optional<Error> error = failureOf(run(attaching(c.programId, "c-1")));
        ASSERT_TRUE(error) << c.programId.toStdString();
        EXPECT_EQ(error->domain(), c.domain) << c.programId.toStdString();
        EXPECT_EQ(error->code(), c.code) << c.programId.toStdString();
        EXPECT_EQ(service.requests().size(), c.requests) << c.programId.toStdString();
    }
    EXPECT_EQ(ProgramModel::programFromIdentifier("p-refused")->databaseStatus(), 1) << "a failed upload waits for the next pass";
    EXPECT_EQ(ProgramModel::programFromIdentifier("p-sending")->databaseStatus(), 3) << "untouched";
}

}  // namespace
}  // namespace kuldar::test
