/*
 * Checks how content records are read from JSON and written back. Each record class describes its
 * properties once, with key and type, and the mapper works from that description in both
 * directions; keys it does not list are ignored on reading and so do not come back on writing. The
 * program texts go through one more step, which turns escaped line breaks and tabs into real ones.
 */
#include "app/content/models/AssetModel.h"
#include "app/content/models/BaseModel.h"
#include "app/content/models/ProgramVersions.h"
#include "app/platform/json/JsonMapper.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }

// A record of the accounts' kind, as subsystems describe theirs on the base.
class SettingsRecord : public BaseModel {
public:
    static const JsonClass& describedClass() {
        // Empty braces in the key's place leave the key to be derived from the property name, here
        // can_delete_account; displayName gives its own key, "name".
        static const JsonClass described = BaseModel::describedClass(
            "SettingsRecord", {{"canDeleteAccount", {}, JsonType::Boolean}, {"userID"}, {"displayName", "name"}});
        return described;
    }
    const JsonClass& jsonClass() const override { return describedClass(); }
    bool canDeleteAccount() const { return boolean("canDeleteAccount"); }
    std::optional<QString> displayName() const { return text("displayName"); }
};

TEST(BaseModel, PropertiesMapToTheirSnakeCaseKeysUnlessGivenOne) {
    EXPECT_EQ(BaseModel::keyForPropertyName("canDeleteAccount"), "can_delete_account");
    EXPECT_EQ(BaseModel::keyForPropertyName("title"), "title");
    // Every capital starts a new word, so userID becomes user_i_d and not user_id. A property
    // whose service key differs from this has to name it.
    EXPECT_EQ(BaseModel::keyForPropertyName("userID"), "user_i_d");

    SettingsRecord settings;
    JsonMapper::decode(settings, object(R"({"can_delete_account": true, "name": "Ada", "canDeleteAccount": false})"));
    EXPECT_TRUE(settings.canDeleteAccount());
    EXPECT_EQ(settings.displayName(), "Ada");
    // The camel-case key was ignored and is not written back; userID was never set and is left
    // out.
    EXPECT_EQ(JsonMapper::encode(settings), object(R"({"can_delete_account": true, "name": "Ada"})"));
}

TEST(ProgramVersions, EscapedLineBreaksAndTabsBecomeRealOnes) {
    // The raw literal keeps every backslash and the JSON parser then halves them, so text arrives
    // as x, two backslashes, n, y. The second backslash and the n become the line break, and one
    // backslash stays.
    const auto versions = ProgramVersions::fromJson(object(R"({"draw": "a\\nb\\tc", "text": "x\\\\ny", "block": null})"));
    EXPECT_EQ(versions->draw(), "a\nb\tc");
    EXPECT_EQ(versions->text(), "x\\\ny") << "backslash-n first: a doubled backslash keeps one";
    EXPECT_EQ(versions->block(), std::nullopt);
    // The setter cleans its text in the same way as reading from JSON does.
    versions->setBlock("when started\\n\\tmove");
    EXPECT_EQ(versions->block(), "when started\n\tmove");
    EXPECT_EQ(ProgramVersions::cleanDataString("\\\\t"), "\\\t");
}

TEST(AssetModel, ReadsItsTwoTexts) {
    const auto asset = AssetModel::fromJson(object(R"({"identifier": "spin", "asset": "animations/spin.json", "extra": 1})"));
    EXPECT_EQ(asset->identifier(), "spin");
    EXPECT_EQ(asset->asset(), "animations/spin.json");
    EXPECT_EQ(JsonMapper::encode(*asset), object(R"({"identifier": "spin", "asset": "animations/spin.json"})"));
}

}  // namespace
}  // namespace kuldar
