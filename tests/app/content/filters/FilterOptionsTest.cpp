// The filter choices and the option catalogues the filter screens read from the service.
#include "app/content/filters/ActivityOptionsModel.h"
#include "app/content/filters/FilterByModel.h"
#include "app/content/filters/FilterManager.h"
#include "app/content/filters/JurisdictionFilterOptionModel.h"
#include "app/content/filters/TagFilterOptionModel.h"
#include "app/platform/Error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// Wraps a literal as the array or object the models take. Text that does not parse gives a null
// document, which comes out here as an empty object, so a typo in a test's JSON shows up as
// missing values and not as a parse error.
QJsonValue json(const char* text) {
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

TEST(FilterByModel, KeepsItsOwnCopiesOfTheTexts) {
    QString key = QStringLiteral("tags");
    FilterByModel choice(QStringLiteral("Space"), key, QStringLiteral("space"));
    // Both texts are changed after they were handed over; the choice must still answer "tags" and
    // "3", not "tags-changed" and "9".
    key.append(QStringLiteral("-changed"));
    QString value = QStringLiteral("3");
    choice.setValueToFilter(value);
    value[0] = QLatin1Char('9');
    EXPECT_EQ(choice.keyToFilter(), "tags");
    EXPECT_EQ(choice.getKeyToFilter(), "tags");
    EXPECT_EQ(choice.valueToFilter(), "3");
    EXPECT_EQ(choice.getDisplayName(), "Space");
}

TEST(FilterOptionModels, ReadTheirValuesAndNamesFromTheirOwnKeys) {
    // The displayName and value keys are decoys: 7 has to come from id and "CCSS" from
    // abbreviation, where the generic keys would give "Not this" and 99.
    const auto jurisdictions =
        JurisdictionFilterOptionModel::listFromJson(json(R"([{"id": 7, "abbreviation": "CCSS", "displayName": "Not this", "value": 99}])"));
    ASSERT_EQ(jurisdictions.size(), 1);
    EXPECT_EQ(jurisdictions[0]->value(), 7);
    EXPECT_EQ(jurisdictions[0]->displayName(), "CCSS") << "a jurisdiction never reads its own displayName";

    const auto tags = TagFilterOptionModel::listFromJson(json(R"([{"slug": "space", "title": "Space"}, {"slug": "art", "title": "Art"}])"));
    ASSERT_EQ(tags.size(), 2);
    EXPECT_EQ(tags[1]->value(), "art");
    EXPECT_EQ(tags[1]->title(), "Art");

    // Names are found by their distance from min: with min 3, value 5 has index 5 - 3 = 2, which
    // holds "3".
    const auto options = ActivityOptionsModel::fromJson(json(
        R"({"activity_model_options": {"ages": {"min": 3, "max": 5, "names": ["1", "2", "3"]}, "languages": [{"value": 2, "name": "Deutsch"}]}})"));
    const auto both = options->gradeLevelsAndLanguages();
    ASSERT_TRUE(both);
    ASSERT_EQ(both->languages().size(), 1);
    EXPECT_EQ(both->languages()[0]->value(), 2);
    EXPECT_EQ(both->languages()[0]->displayName(), "Deutsch");
    EXPECT_EQ(both->gradeLevels()->minValue(), 3);
    EXPECT_EQ(both->gradeLevels()->displayNameForValue(5), "3");

    // Input of the wrong shape throws instead of giving an empty catalogue, both for elements that
    // are no objects and for a bare number in place of the whole reply.
    EXPECT_THROW(TagFilterOptionModel::listFromJson(json(R"([1, 2])")), Error) << "a list of non-objects";
    EXPECT_THROW(ActivityOptionsModel::fromJson(QJsonValue(3)), Error);
}

TEST(GradeLevels, TheDefaultScaleNamesFifteenGradesFromPreKTo12Plus) {
    const auto scale = GradeLevelsFilterOptionsModel::defaultGradeLevels();
    EXPECT_EQ(scale->minValue(), 1);
    EXPECT_EQ(scale->maxValue(), 15);
    EXPECT_EQ(scale->displayNames(), QStringList({"Pre-K", "K", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "12+"}));
    EXPECT_EQ(scale->displayNameForValue(1), "Pre-K");
    EXPECT_EQ(scale->displayNameForValue(2), "K");
    EXPECT_EQ(scale->displayNameForValue(3), "1");
    EXPECT_EQ(scale->displayNameForValue(15), "12+");
    // Values start at 1, so value 3 has index 2, the name "1". The values just outside the scale,
    // 0 and 16, give no name and are not clamped to an end.
    EXPECT_EQ(scale->displayNameForValue(0), std::nullopt);
    EXPECT_EQ(scale->displayNameForValue(16), std::nullopt);
}

TEST(FilterManager, KeepsTheDefaultScaleUntilTheServiceNamesGrades) {
    FilterManager manager;
    EXPECT_EQ(manager.gradeLevels()->displayNames().size(), 15);
    // The two replies without names come first, while the default scale is still in place to be
    // kept. The last one replaces it: with min 4, value 5 has index 1, which is "B".
    manager.takeActivityOptions(*ActivityOptionsModel::fromJson(json(R"({"activity_model_options": {"ages": {"min": 1, "max": 1, "names": []}}})")));
    EXPECT_EQ(manager.gradeLevels()->displayNames().size(), 15) << "an empty list of names keeps the scale";
    manager.takeActivityOptions(*ActivityOptionsModel::fromJson(json(R"({})")));
    EXPECT_EQ(manager.gradeLevels()->displayNames().size(), 15);
    manager.takeActivityOptions(*ActivityOptionsModel::fromJson(json(R"({"activity_model_options": {"ages": {"min": 4, "max": 5, "names": ["A", "B"]}}})")));
    EXPECT_EQ(manager.gradeLevels()->displayNameForValue(5), "B");
}

}  // namespace
}  // namespace kuldar
