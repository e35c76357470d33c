/*
 * Saves challenges, their answers and their activity links into a default store and checks what
 * later lookups, removals and reads give back. Two small builders make the records. The tests then
 * save them through the model or write them straight to the store, and query either the store or
 * the models' static lookups. Two tests call open() again between writing and reading, so the
 * values compared are the stored ones and not those of the objects still in memory. The removal
 * tests depend on each record's status and ids, so the values passed to the builders decide the
 * expected counts.
 */
#include "app/content/challenges/ChallengeModel.h"
#include "tests/app/content/records/RecordsFixture.h"

#include <QTimeZone>

namespace kuldar {
namespace {

// The public id is derived from the activity id, so link("a1", true) carries "public-a1". A mix-up
// of the two fields would therefore show when the link is read back.
std::shared_ptr<ChallengeActivityModel> link(const QString& activityId, bool isLocal) {
    auto made = std::make_shared<ChallengeActivityModel>();
    made->setActivityId(activityId);
    made->setPublicActivityId("public-" + activityId);
    made->setIsLocal(isLocal);
    return made;
}

// Builds the record without saving it; the caller calls save(). The identifier is the primary key
// used by objectForPrimaryKey, while the local id is a separate field that may hold the same text.
std::shared_ptr<ChallengeModel> challenge(const QString& identifier, const QString& localId, int status, const QString& activity = "a1") {
    auto made = std::make_shared<ChallengeModel>();
    made->setIdentifier(identifier);
    made->setLocalId(localId);
    made->setDatabaseStatus(status);
    made->setActivityIdentifier(activity);
    return made;
}

// Keeps the order of the list, so comparisons with it also check the order of the results. A
// challenge without an identifier shows up as "?" instead of being dropped.
QStringList identifiers(const QList<std::shared_ptr<ChallengeModel>>& challenges) {
    QStringList found;
    for (const auto& one : challenges) found.append(one->identifier().value_or("?"));
    return found;
}

// The challenge records in a default store in a temporary folder.
class ChallengeRecords : public test::RecordsTest {
protected:
    // A challenge holds lists of the other two record types, so their classes are stored alongside
    // its own.
    QList<RecordClassPtr> storedClasses() const override {
        return {ChallengeActivityModel::storedClass(), ChallengeAnswerModel::storedClass(), ChallengeModel::storedClass()};
    }
};

TEST_F(ChallengeRecords, EveryFieldComesBackFromTheFile) {
    auto made = challenge("c1", "l1", 4);
    made->setActivities({link("a1", true)});
    auto answer = std::make_shared<ChallengeAnswerModel>();
    answer->setIdentifier("ans");
    made->setAnswers({answer});
    made->setProgramIdentifier("p1");
    made->setStatusOrder(5);
    made->setName("Rolling");
    made->setMedia("https://m.invalid/t.png");
    // The time ends in 123 milliseconds and is given in UTC, so storage that cut it to whole
    // seconds would fail the comparison below.
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(1700000000123, QTimeZone::utc());
    made->setModifiedDate(when);
    made->setSelfAssignedChallenge(true);
    made->setChallengeDescription("Roll through the maze");
    made->setFavoriteCount(12);
    made->setThumbnail("https://m.invalid/t-small.png");
    // These setters act on the link through the shared pointer the challenge holds. They come
    // before save() so that the link is written with its addresses and order.
    made->activities()[0]->setAnswersUrl("https://s.invalid/api/v1/challenges/c1/answers/");
    made->activities()[0]->setStepsUrl("https://s.invalid/api/v1/activities/a1/steps/");
    made->activities()[0]->setActivityUrl("https://s.invalid/api/v1/activities/a1/");
    made->activities()[0]->setOrder(2);
    made->save();
    open();
    const auto read = store->objectForPrimaryKey<ChallengeModel>("c1");
    // Stops the test here if the record is missing, because the lines below dereference it. The
    // size checks further down guard the [0] accesses in the same way.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->localId(), "l1");
    ASSERT_EQ(read->activities().size(), 1);
    EXPECT_EQ(read->activities()[0]->publicActivityId(), "public-a1");
    EXPECT_TRUE(read->activities()[0]->isLocal());
    EXPECT_EQ(read->activities()[0]->answersUrl(), "https://s.invalid/api/v1/challenges/c1/answers/");
    EXPECT_EQ(read->activities()[0]->stepsUrl(), "https://s.invalid/api/v1/activities/a1/steps/");
    EXPECT_EQ(read->activities()[0]->activityUrl(), "https://s.invalid/api/v1/activities/a1/");
    EXPECT_EQ(read->activities()[0]->order(), 2);
    EXPECT_EQ(read->challengeDescription(), "Roll through the maze");
    EXPECT_EQ(read->favoriteCount(), 12);
    EXPECT_EQ(read->thumbnailUrl(), "https://m.invalid/t-small.png") << "a stored challenge answers from its own addresses";
    EXPECT_EQ(read->regularSizeUrl(), "https://m.invalid/t.png");
    ASSERT_EQ(read->answers().size(), 1);
    EXPECT_EQ(read->answers()[0]->identifier(), "ans");
    EXPECT_EQ(read->activityIdentifier(), "a1");
    EXPECT_EQ(read->programIdentifier(), "p1");
    EXPECT_EQ(read->databaseStatus(), 4);
    EXPECT_EQ(read->statusOrder(), 5);
    EXPECT_EQ(read->name(), "Rolling");
    EXPECT_EQ(read->media(), "https://m.invalid/t.png");
    EXPECT_EQ(read->modifiedDate(), when);
    EXPECT_TRUE(read->selfAssignedChallenge());
}

TEST_F(ChallengeRecords, SavingAgainUpdatesByIdentifier) {
    challenge("c1", "l1", 1)->save();
    // A second, separate object with the same identifier: one record afterwards means the save
    // replaced the first by key instead of adding another.
    auto edited = challenge("c1", "l1", 3);
    edited->setName("renamed");
    edited->save();
    EXPECT_EQ(store->objects("ChallengeModel").count(), 1);
    EXPECT_EQ(store->objectForPrimaryKey<ChallengeModel>("c1")->name(), "renamed");
    // Only the default is taken away. The fixture's store stays open, so it can still be asked for
    // "c2" once it is the default again.
    ObjectStore::setDefaultStore(nullptr);
    challenge("c2", "l2", 1)->save();
    ObjectStore::setDefaultStore(store.get());
    EXPECT_FALSE(store->objectForPrimaryKey<ChallengeModel>("c2")) << "without a store nothing is saved";
}

TEST_F(ChallengeRecords, LookupsAndTheChallengesTheServiceLacks) {
    // Statuses 0, 1, 3 and 4 are covered, and "device" alone has an identifier equal to its local
    // id. Two of the records share activity "a2".
    for (const auto& one : {challenge("device", "device", 0, "a1"), challenge("s-changed", "l2", 1, "a2"), challenge("s-synced", "l3", 0, "a2"),
                            challenge("s-sending", "l4", 3), challenge("s-work", "l5", 4)})
        one->save();
    EXPECT_EQ(ChallengeModel::challengeFromActivityId("a2")->identifier(), "s-changed");
    EXPECT_FALSE(ChallengeModel::challengeFromActivityId("a9"));
    // Status 0 counts as local for "device" but not for "s-synced", whose identifier differs from
    // its local id. Statuses 1 and 4 are in, status 3 is out.
    EXPECT_EQ(identifiers(ChallengeModel::localChallenges()), QStringList({"device", "s-changed", "s-work"}));

    // Of five records, "device", "s-synced" and "s-sending" go; the two at status 1 and 4 stay.
    ChallengeModel::removeObjects();
    EXPECT_EQ(identifiers(ChallengeModel::localChallenges()), QStringList({"s-changed", "s-work"}));
    EXPECT_EQ(store->objects("ChallengeModel").count(), 2) << "a device-only challenge at status 0 goes too";

    challenge("late", "late-l", 0)->save();
    // The removal runs inside a transaction opened here. It takes "late" away, three records
    // becoming two, and cancelling must bring it back; a commit made by the removal itself would
    // leave two.
    store->beginWrite();
    ChallengeModel::removeObjects();
    EXPECT_EQ(store->objects("ChallengeModel").count(), 2);
    store->cancelWrite();
    EXPECT_EQ(store->objects("ChallengeModel").count(), 3) << "inside the caller's transaction, nothing of its own";
}

TEST_F(ChallengeRecords, ActivityLinksMadeHereOutliveAReload) {
    store->write([&] {
        // Activity "a1" is linked both as local and as not local, so the lookup below has to pick
        // by the flag and not by the id alone. "a3" has just a link that is not local and must not
        // be found.
        for (const auto& one : {link("a1", false), link("a1", true), link("a2", true), link("a3", false)}) store->addOrUpdate(one);
    });
    const auto local = ChallengeActivityModel::objectLocalFromActivityId("a1");
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->isLocal());
    EXPECT_FALSE(ChallengeActivityModel::objectLocalFromActivityId("a3"));
    ChallengeActivityModel::removeObjects();
    open();
    // The local links of "a1" and "a2" remain. Counting after open() shows that the removal
    // reached the stored data too.
    EXPECT_EQ(store->objects("ChallengeActivityModel").count(), 2);
    EXPECT_EQ(store->objects("ChallengeActivityModel", "isLocal == %@", {false}).count(), 0);
}

}  // namespace
}  // namespace kuldar
