/*
 * Checks how challenge answers are made, saved, looked up and cleared in the object store, and how
 * one is read from JSON. Small helpers build steps and answers. Where a test is about what was
 * really stored, it calls reopen() before reading, so that the values come back through the store.
 */
#include "app/platform/store/StoreError.h"
#include "tests/app/content/records/RecordsFixture.h"

#include <QSet>

namespace kuldar::test {
namespace {

// The answer code sits one level down, in the step's "answer" object, as StepModel reads it.
std::shared_ptr<StepModel> step(qint64 order, const char* code) {
    return StepModel::fromJson(QJsonObject{{"order", order}, {"answer", QJsonObject{{"answer_type", code}}}});
}

std::shared_ptr<ChallengeAnswerModel> answer(const QString& identifier, int status, const QString& challenge = "c1") {
    auto made = std::make_shared<ChallengeAnswerModel>();
    made->setIdentifier(identifier);
    made->setChallengeIdentifier(challenge);
    made->setDatabaseStatus(status);
    return made;
}

// Keeps the order of the list, and shows a missing identifier as "?" so that it cannot shorten the
// result.
QStringList identifiers(const ChallengeAnswerList& answers) {
    QStringList found;
    for (const auto& one : answers) found.append(one->identifier().value_or("?"));
    return found;
}

using ChallengeAnswers = RecordsTest;

TEST_F(ChallengeAnswers, StartingAnActivityStoresOneAnswerPerStep) {
    int commits = 0;
    QObject::connect(store.get(), &ObjectStore::didCommit, [&] { ++commits; });
    const ChallengeAnswerList made =
        ChallengeAnswerModel::makeAnswerForSteps({step(0, "P"), step(1, "M"), step(4, "T"), step(5, "x")}, "challenge-1");
    // All four answers are saved in one transaction, so either all of them are stored or none.
    EXPECT_EQ(commits, 1);
    reopen();
    const ChallengeAnswerList read = ChallengeAnswerModel::answersForChallengeId("challenge-1");
    ASSERT_EQ(read.size(), 4);
    EXPECT_EQ(identifiers(read), identifiers(made));
    const QStringList readIdentifiers = identifiers(read);
    // A set drops duplicates, so four entries mean that no two answers share an identifier.
    EXPECT_EQ(QSet<QString>(readIdentifiers.begin(), readIdentifiers.end()).size(), 4);
    // Pairs of step order and answer type: P gives 0, M 1, T 3, and the unknown code x gives -1
    // instead of an error. The orders are the steps' own, so the gap from 1 to 4 stays.
    const QList<std::pair<qint64, qint64>> expected{{0, 0}, {1, 1}, {4, 3}, {5, -1}};
    for (qsizetype i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i]->identifier()->size(), 36);
        EXPECT_EQ(read[i]->order(), expected[i].first);
        EXPECT_EQ(read[i]->answerType(), expected[i].second);
        EXPECT_EQ(read[i]->databaseStatus(), 1);
        EXPECT_EQ(read[i]->challengeIdentifier(), "challenge-1");
        EXPECT_FALSE(read[i]->answer());
        EXPECT_FALSE(read[i]->timestamp());
        EXPECT_FALSE(read[i]->challengeAnswerUrl());
    }
    EXPECT_TRUE(ChallengeAnswerModel::answersForChallengeId("other").isEmpty());
}

TEST_F(ChallengeAnswers, LookupsByIdentifier) {
    ChallengeAnswerModel::saveListAnswers({answer("a1", 0), answer("a2", 3, "c2")});
    EXPECT_EQ(ChallengeAnswerModel::objectFromId("a2")->challengeIdentifier(), "c2");
    EXPECT_FALSE(ChallengeAnswerModel::objectFromId("missing"));
    // Same identifier with other values: the stored answer is replaced and not added, so the count
    // below stays at 2.
    ChallengeAnswerModel::saveListAnswers({answer("a2", 1, "c3")});
    EXPECT_EQ(ChallengeAnswerModel::objectFromId("a2")->challengeIdentifier(), "c3") << "saved again by its identifier";
    EXPECT_EQ(store->objects("ChallengeAnswerModel").count(), 2);
}

// Of the statuses 0, 1, 3 and 1, the two answers with 1 stay. removeObjects() opens no transaction
// itself: outside a write it fails, and inside one its removals last only if the caller commits.
TEST_F(ChallengeAnswers, AReloadKeepsOnlyAnswersWaitingToBeSent) {
    ChallengeAnswerModel::saveListAnswers({answer("sent", 0), answer("waiting", 1), answer("sending", 3), answer("also-waiting", 1)});
    EXPECT_STORE_ERROR_CODE(ChallengeAnswerModel::removeObjects(), StoreErrorCode::NotInWrite);
    store->beginWrite();
    ChallengeAnswerModel::removeObjects();
    EXPECT_EQ(store->objects("ChallengeAnswerModel").count(), 2) << "seen inside the caller's transaction";
    // Canceling brings the two removed answers back, which shows that the removal belongs to the
    // caller's write.
    store->cancelWrite();
    EXPECT_EQ(store->objects("ChallengeAnswerModel").count(), 4) << "nothing of its own is committed";
    store->write([] { ChallengeAnswerModel::removeObjects(); });
    reopen();
    // The survivors keep the order in which they were saved.
    EXPECT_EQ(identifiers(ChallengeAnswerModel::answersForChallengeId("c1")), QStringList({"waiting", "also-waiting"}));
}

TEST_F(ChallengeAnswers, ReadFromTheServiceUnderItsKeys) {
    // The reply carries every key checked below, wrongAnswer among them, so its absence afterwards
    // shows that it is skipped and not merely missing.
    const auto read = ChallengeAnswerModel::fromJson(QJsonDocument::fromJson(R"({"id": "9", "url": "https://s.invalid/answers/9/",
        "challengeIdentifier": "c", "order": 2, "answer": "left", "timestamp": "2024-01-02T03:04:05Z", "answerType": 1,
        "databaseStatus": 0, "wrongAnswer": "right"})").object());
    EXPECT_EQ(read->identifier(), "9");
    EXPECT_EQ(read->challengeAnswerUrl(), "https://s.invalid/answers/9/");
    EXPECT_EQ(read->order(), 2);
    EXPECT_EQ(read->answer(), "left");
    EXPECT_EQ(read->timestamp(), QDateTime::fromString("2024-01-02T03:04:05Z", Qt::ISODate));
    EXPECT_EQ(read->answerType(), 1);
    EXPECT_FALSE(read->wrongAnswer()) << "memory only, never read";
}

}  // namespace
}  // namespace kuldar::test
