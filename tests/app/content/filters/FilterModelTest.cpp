// Every list's filter model: the sorts each factory offers and starts on, the working copy the
// filter screen edits, and the dropdowns built from the filter manager's options.
#include "app/content/filters/FilterManager.h"
#include "app/content/filters/FilterModel.h"
#include "app/foundation/core/Profile.h"
#include "tests/app/foundation/core/FixedUserSource.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace kuldar {
namespace {

// A profile whose class can be set or left out, which is the one thing the workbook's sorts depend
// on here.
class Learner : public Profile {
public:
    explicit Learner(std::optional<QString> className) : className_(std::move(className)) {}
    std::optional<QString> displayName() const override { return QStringLiteral("Ada"); }
    std::optional<QString> profilePictureUrl() const override { return std::nullopt; }
    std::optional<QString> studentClass() const override { return className_; }

private:
    std::optional<QString> className_;
};

// Writes each sort as "name / key". A missing key reads "none" while an empty key leaves nothing
// after the slash, so "Featured / " means a key that is present but empty.
QStringList sorts(const QList<SortByModel>& list) {
    QStringList texts;
    for (const SortByModel& sort : list) texts.append(sort.displayName().value_or("?") + " / " + sort.keyToSort().value_or("none"));
    return texts;
}

class FilterModels : public ::testing::Test {
protected:
    // The installed user and the manager are shared by the whole process, so both are put back
    // after each test. The users that tests install are local objects and are already gone at this
    // point, so the source must not keep pointing to them.
    void TearDown() override {
        SignedInUserSource::install(nullptr);
        FilterManager& manager = FilterManager::sharedInstance();
        manager.setGradeLevels(GradeLevelsFilterOptionsModel::defaultGradeLevels());
        manager.setJurisdictions({});
        manager.setTags({});
    }
};

TEST_F(FilterModels, EachListOffersItsSortsAndStartsOnOne) {
    // Each row gives the sorts offered, the one selected at the start, the version, the two flags
    // and the number of dropdowns. Keys for the same label differ between lists: "Date Newest" is
    // modified_date_recent for programs, modified_desc in the version 2 lists and date_desc in the
    // version 1 activity lists.
    const struct {
        const char* list;
        std::function<FilterModel()> make;
        QStringList offered;
        QString selected;
        int version;
        bool kindRow;
        bool virtualEnv;
        // At most 1 here, because the manager has neither jurisdictions nor tags and only the
        // default grades make a dropdown.
        int dropdowns;
    } cases[] = {
        {"sample programs", &FilterModel::initKuldarFilter,
         {"Date Newest / modified_date_recent", "Date Oldest / modified_date_oldest", "Featured / featured"}, "Featured / featured", 1, true, false, 0},
        {"featured programs row", &FilterModel::initFeaturedKuldarFilter,
         {"Date Newest / modified_date_recent", "Date Oldest / modified_date_oldest", "Featured / featured"}, "Featured / featured", 1, true, false, 0},
        {"my programs", &FilterModel::initMyProgramsFilter, {"Date Newest / modified_date_recent", "Date Oldest / modified_date_oldest"},
         "Date Newest / modified_date_recent", 1, true, true, 0},
        {"workbook without a class", &FilterModel::initMyChallengesFilter, {"In Progress / 1", "Complete / 3"}, "In Progress / 1", 1, false, false, 0},
        {"continue row", &FilterModel::initContinueChallengesFilter, {"In Progress / 1", "Complete / 3"}, "In Progress / 1", 1, false, false, 0},
        {"maker's activities", &FilterModel::initKuldarActivitiesFilter,
         {"Featured / ", "Date Newest / modified_desc", "Date Oldest / modified_asc"}, "Featured / ", 2, false, false, 1},
        {"featured activities row", &FilterModel::initFeaturedKuldarActivitiesFilter,
         {"Featured / ", "Date Newest / modified_desc", "Date Oldest / modified_asc"}, "Featured / ", 2, false, false, 0},
        {"community activities", &FilterModel::initCommunityActivitiesFilter, {"Date Newest / modified_desc", "Date Oldest / modified_asc"},
         "Date Newest / modified_desc", 2, false, false, 1},
        {"category page", [] { return FilterModel::initPremiumActivitiesFilterWithCategory("space"); },
         {"Featured / default", "Date Newest / date_desc", "Date Oldest / date_asc"}, "Featured / default", 1, false, false, 0},
        {"first-vocabulary community", [] { return FilterModel::initDefaultActivityFilterForVersion(1, 1); },
         {"Date Newest / date_desc", "Date Oldest / date_asc"}, "Date Newest / date_desc", 1, false, false, 0},
    };
    for (const auto& c : cases) {
        const FilterModel model = c.make();
        EXPECT_EQ(sorts(model.sortByArray), c.offered) << c.list;
        // Must hold before the next checks, which read through this pointer.
        ASSERT_TRUE(model.selectedFilter) << c.list;
        // The starting choice is itself a filter model that holds exactly one sort, while the
        // outer model holds all the sorts on offer.
        EXPECT_EQ(sorts(model.selectedFilter->sortByArray), QStringList{c.selected}) << c.list;
        EXPECT_EQ(model.version(), c.version) << c.list;
        EXPECT_EQ(model.programTypeFilterAvailable, c.kindRow) << c.list;
        EXPECT_EQ(model.virtualEnv, c.virtualEnv) << c.list;
        EXPECT_FALSE(model.selectedFilter->virtualEnv) << c.list << ": the virtual flag is the options'";
        EXPECT_EQ(model.dropdownFilters.size(), c.dropdowns) << c.list;
        EXPECT_TRUE(model.filterByArray.isEmpty()) << c.list;
    }
    EXPECT_EQ(FilterModel::initPremiumActivitiesFilterWithCategory("space").category, "space");
    const FilterModel gettingStarted = FilterModel::initGettingStartedActivitiesFilter();
    EXPECT_TRUE(gettingStarted.sortByArray.isEmpty());
    // With no sorts to offer there is no starting choice either, so code that uses selectedFilter
    // has to allow for null.
    EXPECT_FALSE(gettingStarted.selectedFilter);
}

TEST_F(FilterModels, ALearnerWithAClassAlsoSeesInReview) {
    // Declared before it is installed and kept until the test ends, because the source is given
    // only its address.
    const test::FixedUser inClass(std::nullopt, SignedInUser{true, false, false}, std::make_shared<Learner>(QStringLiteral("4B")));
    SignedInUserSource::install(&inClass);
    // "In Review" goes between the other two sorts, so the position of "Complete" depends on the
    // user; its key stays 3 in both cases.
    EXPECT_EQ(sorts(FilterModel::initMyChallengesFilter().sortByArray), (QStringList{"In Progress / 1", "In Review / 2", "Complete / 3"}));
    const test::FixedUser withoutClass(std::nullopt, SignedInUser{true, false, false}, std::make_shared<Learner>(std::nullopt));
    SignedInUserSource::install(&withoutClass);
    // A signed-in learner without a class gets the same two sorts as in the table above, so it is
    // the class and not the sign-in that adds the third.
    EXPECT_EQ(sorts(FilterModel::initMyChallengesFilter().sortByArray), (QStringList{"In Progress / 1", "Complete / 3"}));
}

TEST_F(FilterModels, TheWorkingCopySharesTheValuesAndLeavesTheRest) {
    // Every field gets a value other than its default, so that a field left behind can be told
    // from one that was copied.
    FilterModel chosen;
    chosen.sortByArray = {SortByModel("featured", "Featured")};
    // Kept in a variable because the same value has to be compared with its copy below; building
    // it again from the same texts would give a different value.
    const FilterByModel grade("3", "absolute_grade", "5");
    chosen.filterByArray = {grade};
    chosen.robotSelected = 9;
    chosen.programType = "draw";
    chosen.programTypeFilterAvailable = true;
    chosen.keyword = "maze";
    chosen.category = "space";
    chosen.virtualEnv = true;
    chosen.setVersion(2);
    chosen.dropdownFilters = {FilterDropdownModel::initWithDisplayName("Grade Level", {grade})};
    chosen.selectedFilter = std::make_shared<FilterModel>();

    const FilterModel copy = FilterModel::initWithFilterModel(&chosen);
    ASSERT_EQ(copy.filterByArray.size(), 1);
    // Equality follows the value's identity, which survives copying. The filter screen's copy can
    // therefore be matched against the options it came from, while two choices built separately
    // from equal texts stay distinct.
    EXPECT_TRUE(copy.filterByArray[0] == grade) << "the very value";
    EXPECT_FALSE(copy.filterByArray[0] == FilterByModel("3", "absolute_grade", "5")) << "equal texts are another value";
    EXPECT_EQ(sorts(copy.sortByArray), QStringList{"Featured / featured"});
    EXPECT_EQ(copy.robotSelected, 9);
    EXPECT_EQ(copy.programType, "draw");
    EXPECT_TRUE(copy.programTypeFilterAvailable);
    EXPECT_FALSE(copy.keyword);
    EXPECT_FALSE(copy.category);
    EXPECT_FALSE(copy.virtualEnv);
    // The version is not carried over: the source has 2 and the copy is back at 1. Code that
    // builds a query from a working copy has to set the version itself.
    EXPECT_EQ(copy.version(), 1);
    EXPECT_TRUE(copy.dropdownFilters.isEmpty());
    EXPECT_FALSE(copy.selectedFilter);

    chosen.programType = "";
    EXPECT_FALSE(FilterModel::initWithFilterModel(&chosen).programType) << "an empty kind is none";
    // The source is passed by pointer and may be null, which gives an empty filter.
    EXPECT_TRUE(FilterModel::initWithFilterModel(nullptr).sortByArray.isEmpty());
}

TEST_F(FilterModels, DropdownsFollowTheManagersOptions) {
    FilterModel model;
    FilterModel::addAdditionalActivityFilters(model);
    ASSERT_EQ(model.dropdownFilters.size(), 1) << "the default grades alone";
    const FilterDropdownModel& grades = model.dropdownFilters[0];
    EXPECT_EQ(grades.displayName, "Grade Level");
    // There is one option for each default grade, and its value is the lowest grade plus its
    // position, sent as text: the first of 15 is "1" and the last is "15".
    ASSERT_EQ(grades.filterOptions.size(), 15);
    EXPECT_EQ(grades.filterOptions.first().displayName(), "Pre-K");
    EXPECT_EQ(grades.filterOptions.first().valueToFilter(), "1");
    EXPECT_EQ(grades.filterOptions.last().displayName(), "12+");
    EXPECT_EQ(grades.filterOptions.last().valueToFilter(), "15");

    FilterManager& manager = FilterManager::sharedInstance();
    // Grades here start at 3, so the names A and B must come out as 3 and 4 and not as 1 and 2.
    const QJsonObject ages{{"min", 3}, {"max", 4}, {"names", QJsonArray{"A", "B"}}};
    // The reply has no languages, yet it must still parse, since the result is dereferenced at
    // once.
    manager.takeActivityOptions(*ActivityOptionsModel::fromJson(QJsonObject{{"activity_model_options", QJsonObject{{"ages", ages}}}}));
    manager.setJurisdictions(JurisdictionFilterOptionModel::listFromJson(QJsonArray{QJsonObject{{"id", 12}, {"abbreviation", "CCSS"}}}));
    manager.setTags(TagFilterOptionModel::listFromJson(QJsonArray{QJsonObject{{"slug", "space"}, {"title", "Space"}}}));
    // Runs on the model that already has the default grade dropdown. The list is rebuilt, not
    // extended: the expected result has one grade dropdown with two options and none of the
    // earlier 15.
    FilterModel::addAdditionalActivityFilters(model);
    QStringList shown;
    for (const FilterDropdownModel& dropdown : model.dropdownFilters)
        for (const FilterByModel& value : dropdown.filterOptions)
            shown.append(dropdown.displayName + ": " + value.displayName().value_or("?") + " " + value.keyToFilter().value_or("?") + "=" +
                         value.valueToFilter().value_or("?"));
    // The order is fixed as grades, standards, tags. The jurisdiction is shown by its abbreviation
    // and filtered by its number as text ("12"), while the tag is shown by its title and filtered
    // by its slug.
    EXPECT_EQ(shown, (QStringList{"Grade Level: A absolute_grade=3", "Grade Level: B absolute_grade=4",
                                  "QUEV Standards: CCSS quev_standard_jurisdiction=12", "Tags: Space tags=space"}));
}

}  // namespace
}  // namespace kuldar
