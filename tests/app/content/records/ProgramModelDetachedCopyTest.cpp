#include "tests/app/content/records/RecordsFixture.h"

namespace kuldar::test {
namespace {

class ProgramModelDetachedCopy : public RecordsTest {};

// What the activity details, the answer review and the program screen's activity copies share:
// new identifiers for the copy and its file, the original and its file left as they were, and
// every other choice left to the caller.
TEST_F(ProgramModelDetachedCopy, TakesNewIdentifiersAndChangesNothingElse) {
    const auto original = ProgramModel::initWithTitle(QStringLiteral("Maze"), 1, false);
    original->setIsPublic(true);
    original->setChallengeId(QStringLiteral("c1"));
    original->programFile()->setChallengeId(QStringLiteral("c0"));
    const QString identifier = original->identifier().value_or(QString());
    const QString localId = original->localId().value_or(QString());

    const auto copy = original->detachedCopy();
    ASSERT_TRUE(copy && copy->programFile());
    EXPECT_NE(copy->programFile(), original->programFile());
    for (const std::optional<QString>& id : {copy->identifier(), copy->localId()}) {
        ASSERT_TRUE(id && !id->isEmpty());
        EXPECT_NE(*id, identifier);
        EXPECT_NE(*id, localId);
        EXPECT_EQ(*id, id->toUpper());
    }
    EXPECT_NE(copy->identifier(), copy->localId());
    EXPECT_EQ(copy->programFile()->identifier(), copy->identifier());
    EXPECT_EQ(copy->programFile()->localId(), copy->localId());
    EXPECT_TRUE(copy->isPublic());
    EXPECT_EQ(copy->challengeId(), "c1");
    EXPECT_EQ(copy->programFile()->challengeId(), "c0");
    EXPECT_EQ(copy->title(), "Maze");
    EXPECT_EQ(original->identifier(), identifier);
    EXPECT_EQ(original->programFile()->identifier(), identifier);

    original->setProgramFile(nullptr);
    EXPECT_EQ(original->detachedCopy()->programFile(), nullptr);
}

}  // namespace
}  // namespace kuldar::test
