// Answers submitted to a started activity: to the fake content service, or on a challenge made
// on this device to the store alone; photos, wrong choices, progress and refusals.
#include "app/content/ActivityModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/platform/BoundedFile.h"
#include "app/content/service/ServerManager.h"
#include "tests/app/content/ChallengeFixture.h"

#include <QDir>
#include <QFile>

namespace kuldar::test {
namespace {

class ChallengeAnswersTest : public ChallengeFixture {
protected:
    static std::shared_ptr<ActivityModel> activityOf(const StepList& steps) {
        auto activity = std::make_shared<ActivityModel>();
        activity->setSteps(steps);
        return activity;
    }
};

// One submission after another on ch-5 (order 1 answered "x" before): what is sent, what the
// store keeps, what the step shows and how far the challenge is.
TEST_F(ChallengeAnswersTest, SubmissionsReachTheServiceAndReplaceTheStoredAnswerOfTheirStep) {
    const auto challenge = storedServiceChallengeWith({QString("x"), std::nullopt});
    answerRoutes();
    const StepList step = steps();
    // The steps screen knows the activity, here of the first three steps.
    challenge->setActivity(activityOf(step.mid(0, 3)));
    const QString photo = photoFile();
    QList<double> progress;
    struct Case {
        const char* name;
        std::function<QFuture<ChallengeModel::AnswerPtr>()> submit;
        QString path;       // of the one request, none: nothing sent
        QString sent;       // the answer in the body, or the multipart part
        QStringList stored;
        qint64 progression;
        std::optional<QString> boundAnswer, wrongChoice;  // on the step submitted to
        int stepIndex;
    };
    const Case cases[] = {
        {"a text replaces the stored answer of its order under its identifier", [&] { return challenge->sendAnswer("Blue", step[0], {}); },
         answers5 + "0/1/", "Blue", {"old-1:Blue", "old-2:-"}, 33, QString("Blue"), std::nullopt, 0},
        {"a wrong choice sends an empty answer and keeps the choice on the step", [&] { return challenge->sendAnswer("A", step[2], {}); },
         answers5 + "0/3/", "", {"old-1:Blue", "old-2:-", "srv-3:-"}, 33, QString(""), QString("A"), 2},
        {"the right choice is sent and clears the wrong one", [&] { return challenge->sendAnswer("C", step[2], {}); },
         answers5 + "0/3/", "C", {"old-1:Blue", "old-2:-", "srv-3:C"}, 66, QString("C"), std::nullopt, 2},
        {"a photo goes as one JPEG part", [&] { return challenge->sendAnswerMediaUrl(QUrl::fromLocalFile(photo), step[1], [&](double f) { progress << f; }); },
         answers5 + "0/2/", "answer:image.jpg:image/jpeg", {"old-1:Blue", "old-2:https://cdn.invalid/photo-2.jpg", "srv-3:C"}, 100,
         QString("https://cdn.invalid/photo-2.jpg"), std::nullopt, 1},
        {"a photo for a step that asks none sends nothing", [&] { return challenge->sendAnswerImageData("jpeg", step[0], {}); },
         {}, {}, {"old-1:Blue", "old-2:https://cdn.invalid/photo-2.jpg", "srv-3:C"}, 100, QString("Blue"), std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        const auto answer = valueOf(c.submit());
        if (c.path.isEmpty()) {
            EXPECT_TRUE(service.requests().isEmpty());
            EXPECT_FALSE(answer);
        } else {
            ASSERT_EQ(service.requests().size(), 1);
            const RecordedRequest& request = service.requests().first();
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.encodedPath, c.path);
            if (request.parts.isEmpty()) {
                EXPECT_EQ(answerSent(request), c.sent);
            } else {
                ASSERT_EQ(request.parts.size(), 1);
                const RecordedPart& part = request.parts.first();
                EXPECT_EQ(part.name + ":" + part.fileName.value_or("") + ":" + part.contentType, c.sent);
                QFile original(photo);
                ASSERT_TRUE(original.open(QIODevice::ReadOnly));
                EXPECT_EQ(part.data, original.readAll()) << "the file's bytes as they are";
            }
        }
        const auto held = storedChallenge("ch-5");
        EXPECT_EQ(storedAnswers(*held), c.stored);
        EXPECT_EQ(held->progression(), c.progression);
        const auto shown = bound(step[c.stepIndex]);
        ASSERT_EQ(shown != nullptr, c.boundAnswer.has_value());
        if (shown) {
            EXPECT_EQ(shown->answer().value_or(""), *c.boundAnswer);
            EXPECT_EQ(shown->wrongAnswer(), c.wrongChoice);
        }
    }
    ASSERT_FALSE(progress.isEmpty()) << "the photo's upload reports progress";
    EXPECT_DOUBLE_EQ(progress.last(), 1.0);
}

// On a challenge made here nothing is sent: the stored answers change, stay waiting (1), and a
// picked photo is copied into the data folder, so that the sync still finds it.
TEST_F(ChallengeAnswersTest, ADeviceOnlyChallengeKeepsItsAnswersAndItsPhotosHere) {
    const auto challenge = storedLocalChallenge();
    const StepList step = steps();
    challenge->setActivity(activityOf(step));

    EXPECT_EQ(valueOf(challenge->sendAnswer("Blue", step[0], {}))->identifier(), "la-1");
    EXPECT_EQ(challenge->progression(), 25);
    EXPECT_EQ(valueOf(challenge->sendAnswer("A", step[2], {}))->answer(), std::nullopt) << "a wrong choice is no answer";
    EXPECT_EQ(bound(step[2])->wrongAnswer(), "A");
    EXPECT_EQ(challenge->progression(), 25);

    const QString picked = photoFile();
    const auto photo = valueOf(challenge->sendAnswerMediaUrl(QUrl::fromLocalFile(picked), step[1], {}));
    ASSERT_TRUE(photo);
    const QString copy = QDir(folder.filePath("data")).filePath("answers/L-1/2.jpg");
    EXPECT_EQ(photo->answer(), QUrl::fromLocalFile(copy).toString());
    ASSERT_TRUE(QFile::remove(picked));
    EXPECT_TRUE(QFile::exists(copy)) << "the copy outlives the picked file";
    EXPECT_EQ(challenge->progression(), 50);

    // A picked asset is a file here too.
    const PHAssetInfo asset(QUrl(), photoFile("other.png"), PHAssetInfo::Image);
    EXPECT_EQ(valueOf(challenge->sendAnswerAssetInfo(asset, step[1], {}))->answer(),
              QUrl::fromLocalFile(QDir(folder.filePath("data")).filePath("answers/L-1/2.png")).toString());

    EXPECT_EQ(valueOf(challenge->sendAnswer("", step[0], {}))->answer(), std::nullopt) << "an empty text leaves the answer absent";
    EXPECT_FALSE(bound(step[0]));
    EXPECT_EQ(challenge->progression(), 25);
    EXPECT_FALSE(valueOf(challenge->sendAnswerMediaUrl(QUrl::fromLocalFile(photoFile()), step[0], {}))) << "no photo for a text step";

    EXPECT_TRUE(service.requests().isEmpty());
    for (const auto& answer : storedChallenge("L-1")->answers()) EXPECT_EQ(answer->databaseStatus(), ChallengeSyncStatus::changedHere);
    EXPECT_EQ(storedChallenge("L-1")->databaseStatus(), ChallengeSyncStatus::changedHere);
}

// Progress counts answered steps only, cut down after the single-precision step; a challenge
// without answers is at 0.
TEST_F(ChallengeAnswersTest, ProgressCountsTheAnsweredSteps) {
    struct Case {
        int answered, total;
        qint64 progression;
    };
    for (const Case& c : {Case{29, 50, 58}, Case{1, 3, 33}, Case{3, 3, 100}, Case{0, 0, 0}}) {
        ChallengeModel challenge;
        QList<std::optional<QString>> texts;
        StepList everyStep;
        for (int i = 0; i < c.total; ++i) {
            texts << (i < c.answered ? std::optional<QString>("yes") : std::nullopt);
            everyStep << StepModel::fromJson(QJsonObject{{"id", QString("s%1").arg(i + 1)}, {"order", i + 1}});
        }
        challenge.setActivity(activityOf(everyStep));
        ChallengeAnswerList made = answers("c", "a", texts, 0);
        if (!made.isEmpty() && c.answered < c.total) made.last()->setWrongAnswer("wrong");
        challenge.setAnswers(made);
        challenge.updateLocalProgress();
        EXPECT_EQ(challenge.progression(), c.progression) << c.answered << " of " << c.total;
        EXPECT_EQ(challenge.statusOrder(), c.progression) << "ranked for no chosen status";
    }
}

// The service lists only the answered steps: once the challenge knows its activity, the
// activity's steps are the whole, however few answers it holds.
TEST_F(ChallengeAnswersTest, ProgressCountsEveryStepOfAKnownActivity) {
    auto activity = std::make_shared<ActivityModel>();
    activity->setSteps(steps());
    struct Case {
        QList<std::optional<QString>> texts;
        qint64 progression;
    };
    // The fixture's activity has four steps.
    for (const Case& c : {Case{{QString("yes")}, 25}, Case{{QString("yes"), std::nullopt}, 25}, Case{{}, 0},
                          Case{{QString("yes"), QString("yes"), QString("yes"), std::nullopt}, 75}}) {
        ChallengeModel challenge;
        challenge.setActivity(activity);
        challenge.setAnswers(answers("c", "a", c.texts, 0));
        challenge.updateLocalProgress();
        EXPECT_EQ(challenge.progression(), c.progression) << c.texts.size() << " answers";
    }
}

// Before the activity's steps are known the answers alone say nothing of the whole (the service
// lists only the answered steps): one answered of one is no 100 %. Once the steps arrive the
// progress counts against them.
TEST_F(ChallengeAnswersTest, ProgressWaitsForTheActivitysStepsAndNeverComesFromTheAnswersAlone) {
    const auto challenge = storedLocalChallenge(1);
    store().write([&] {
        challenge->answers().first()->setAnswer(QString("yes"));
        challenge->updateLocalProgress();
    });
    EXPECT_EQ(challenge->progression(), 0);

    EXPECT_EQ(valueOf(challenge->loadChallengeAnswersForPublicActivity(activityOf(steps()))), challenge);
    EXPECT_EQ(storedChallenge("L-1")->progression(), 25);
}

// Every refusal fails the submission and leaves the store as it was.
TEST_F(ChallengeAnswersTest, RefusalsFailTheSubmissionAndChangeNothing) {
    const auto challenge = storedServiceChallengeWith({QString("x")});
    const StepList step = steps();
    const QString path = answers5 + "0/1/";
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<QFuture<ChallengeModel::AnswerPtr>()> submit;
        QString domain;
        int requests;
    };
    const Case cases[] = {
        {"the service fails", [&] { service.script("POST", path, FakeReply::serviceError(500, 500, "Broken")); },
         [&] { return challenge->sendAnswer("Blue", step[0], {}); }, ServerManager::errorDomain, 1},
        {"a malformed reply", [&] { service.script("POST", path, FakeReply::jsonText("{\"id\": ")); },
         [&] { return challenge->sendAnswer("Blue", step[0], {}); }, ServerManager::errorDomain, 1},
        {"a reply of another kind", [&] { service.script("POST", path, FakeReply::json(QJsonArray{1})); },
         [&] { return challenge->sendAnswer("Blue", step[0], {}); }, "JsonMapper", 1},
        {"a dropped connection", [&] { service.script("POST", path, FakeReply::dropConnection()); },
         [&] { return challenge->sendAnswer("Blue", step[0], {}); }, ServerManager::errorDomain, 1},
        {"a photo file that cannot be read", [] {},
         [&] { return challenge->sendAnswerMediaUrl(QUrl::fromLocalFile(folder.filePath("gone.jpg")), step[1], {}); },
         ChallengeModel::errorDomain, 0},
        {"a photo past the media limit", [] {},
         [&] {
             QFile huge(photoFile("huge.jpg"));
             EXPECT_TRUE(huge.resize(BoundedFile::mediaFileLimit + 1));
             return challenge->sendAnswerMediaUrl(QUrl::fromLocalFile(huge.fileName()), step[1], {});
         },
         ChallengeModel::errorDomain, 0},
        {"offline", [&] { reachability.reachable = false; }, [&] { return challenge->sendAnswer("Blue", step[0], {}); },
         ServerManager::errorDomain, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearScripts();
        service.clearRequests();
        c.prepare();
        const std::optional<Error> error = failureOf(c.submit());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), c.domain);
        EXPECT_EQ(service.requests().size(), c.requests);
        EXPECT_EQ(storedAnswers(*storedChallenge("ch-5")), QStringList{"old-1:x"});
        EXPECT_EQ(storedChallenge("ch-5")->progression(), 0);
        reachability.reachable = true;
    }
}

// A challenge deleted while its answer was on the way stores nothing.
TEST_F(ChallengeAnswersTest, AChallengeDeletedMeanwhileStoresNothing) {
    const auto challenge = storedServiceChallenge();
    service.route("POST", answers5 + "0/1/", [&](const RecordedRequest&) {
        store().write([&] { store().deleteObject(storedChallenge("ch-5")); });
        return FakeReply::json(QJsonObject{{"id", "srv-1"}, {"order", 1}, {"answer", "Blue"}});
    });
    const std::optional<Error> error = failureOf(challenge->sendAnswer("Blue", steps()[0], {}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 0);
    EXPECT_EQ(stored("ChallengeAnswerModel"), 0);
}

}  // namespace
}  // namespace kuldar::test
