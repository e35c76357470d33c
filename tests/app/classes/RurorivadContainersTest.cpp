// A class's activity and challenge pages read their entries from their own keys.
#include "app/classes/RurorivadActivityContainerModel.h"
#include "app/classes/RurorivadChallengeContainerModel.h"
#include "app/platform/Error.h"
#include "app/platform/json/JsonMapper.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

// Maps small hand-written pages through both container models and checks the entries, the count
// and the next link, then the error for entries of the wrong kind. The activities page also
// carries a decoy under "results", so reading the wrong key would show up as a missing name.
TEST(RurorivadContainersTest, EntriesComeFromTheirOwnKeys) {
    const QJsonObject activities{{"count", 1},
                                 {"next", "https://service.example/api/v1/rurorivad/QUEV42/activities/?page=2"},
                                 {"results", QJsonArray{QJsonObject{{"id", "ignored"}}}},
                                 {"activities", QJsonArray{QJsonObject{{"id", "act-7"}, {"name", "Maze"}}}}};
    const auto activityPage = RurorivadActivityContainerModel::fromJson(activities);
    ASSERT_EQ(activityPage->results().size(), 1);
    EXPECT_EQ(activityPage->results()[0]->name(), "Maze");
    EXPECT_TRUE(activityPage->next());

    const QJsonObject challenges{{"count", 2}, {"challenges", QJsonArray{QJsonObject{{"id", "ch-1"}}, QJsonObject{{"id", "ch-2"}}}}};
    const auto challengePage = RurorivadChallengeContainerModel::fromJson(challenges);
    ASSERT_EQ(challengePage->results().size(), 2);
    EXPECT_EQ(challengePage->results()[1]->identifier(), "ch-2");
    EXPECT_EQ(challengePage->count(), 2);
    EXPECT_FALSE(challengePage->next());
}

TEST(RurorivadContainersTest, EntriesThatAreNoListAreTheMappersError) {
    // Turns the thrown error into a string to compare. A read that throws nothing gives "none", so
    // wrongly accepted input fails the test.
    const auto domainOf = [](const std::function<void()>& read) -> QString {
        try {
            read();
        } catch (const Error& error) {
            return error.domain();
        }
        return "none";
    };
    // A string and a number stand where a list belongs; both must end in the mapper's error
    // domain, not in an empty page.
    EXPECT_EQ(domainOf([] { RurorivadActivityContainerModel::fromJson(QJsonObject{{"activities", "Maze"}}); }), JsonMapper::errorDomain);
    EXPECT_EQ(domainOf([] { RurorivadChallengeContainerModel::fromJson(QJsonObject{{"challenges", 5}}); }), JsonMapper::errorDomain);
}

}  // namespace
}  // namespace kuldar::test
