// The activity filters as the application builds and sends them, against the simulated school:
// each kind of choice narrows the maker's list to the activities it names.
#include "app/content/ActivityManager.h"
#include "app/content/filters/FilterManager.h"
#include "app/content/filters/FilterModel.h"
#include "app/content/remote/ServerFilterOptionsRequests.h"
#include "tests/app/content/SchoolContentFixture.h"

#include <QMap>

#include <functional>

namespace kuldar::test {
namespace {

// The filter catalogues live in the shared FilterManager, so each test loads them from its own
// school and puts the manager back to a neutral state afterwards.
class SchoolActivityFiltersTest : public SchoolContentFixture {
protected:

    void SetUp() override {
        // The base goes first, because the requests below are built on its server and config.
        SchoolContentFixture::SetUp();
        requests = std::make_unique<ServerFilterOptionsRequests>(*server, *config);
        FilterManager& filters = FilterManager::sharedInstance();
        filters.setRequests(requests.get());
        QFuture<void> catalogues = filters.initializeFilterOptionsFromServer();
        settle(catalogues);
        // Without loaded catalogues the dropdowns would lack the options the tests choose, so the
        // test stops here.
        ASSERT_EQ(filters.filterOptionsInitializationState(), FilterManager::Loaded);
    }
    void TearDown() override {
        FilterManager& filters = FilterManager::sharedInstance();
        // The manager was given a raw pointer to requests, which the fixture owns, so it is taken
        // back before the fixture goes.
        filters.setRequests(nullptr);
        filters.setFilterOptionsInitializationState(FilterManager::NotLoaded);
        filters.setJurisdictions({});
        filters.setTags({});
        filters.setLanguages({});
        // Unlike the other catalogues this one goes back to the default scale, not to an empty
        // one. It also undoes the scale changes of the grade test.
        filters.setGradeLevels(GradeLevelsFilterOptionsModel::defaultGradeLevels());
        SchoolContentFixture::TearDown();
    }

    std::unique_ptr<ServerFilterOptionsRequests> requests;
};

// The option a dropdown of the list offers under that name, as the filter screen hands it on.
FilterByModel offered(const FilterModel& options, const QString& dropdown, const QString& option) {
    // Both names must match exactly, and the first match is returned.
    for (const FilterDropdownModel& found : options.dropdownFilters)
        if (found.displayName == dropdown)
            for (const FilterByModel& value : found.filterOptions)
                if (value.displayName() == option) return value;
    // ADD_FAILURE marks the test as failed without leaving the function, which has to return a
    // value; the caller then goes on with a blank option.
    ADD_FAILURE() << "no " << option.toStdString() << " in " << dropdown.toStdString();
    return FilterByModel(std::nullopt, std::nullopt, std::nullopt);
}

// One row of the filter table: choose receives the options on offer and changes the choice, and
// expected holds the sorted names that should remain.
struct FilterCase {
    const char* name;
    std::function<void(const FilterModel& options, FilterModel& choice)> choose;
    QStringList expected;
};

TEST_F(SchoolActivityFiltersTest, EachKindOfChoiceNarrowsTheMakersList) {
    const QStringList all{"Light Show", "Sensor Detective", "Text Adventures"};
    // The name is captured by value, because the returned function runs later, after the argument
    // is gone.
    const auto grade = [](const QString& name) {
        return [name](const FilterModel& options, FilterModel& choice) { choice.filterByArray << offered(options, "Grade Level", name); };
    };
    const auto standards = [](const QString& name) {
        return [name](const FilterModel& options, FilterModel& choice) { choice.filterByArray << offered(options, "QUEV Standards", name); };
    };
    // A robot is a single field of the choice and not an entry of filterByArray, so it can be set
    // beside the options chosen there.
    const auto robot = [](qint64 id) { return [id](const FilterModel&, FilterModel& choice) { choice.robotSelected = id; }; };
    const QList<FilterCase> cases{
        {"nothing chosen", [](const FilterModel&, FilterModel&) {}, all},
        {"robot Kest", robot(9), {"Light Show", "Sensor Detective"}},
        {"robot rover", robot(18), {"Sensor Detective", "Text Adventures"}},
        {"grade 8", grade("Grade 8"), {"Light Show", "Text Adventures"}},
        {"grade 1", grade("Grade 1"), {}},
        {"NGSS", standards("NGSS"), {"Sensor Detective", "Text Adventures"}},
        {"CSTA", standards("CSTA"), {"Light Show", "Text Adventures"}},
        {"tag", [](const FilterModel& options, FilterModel& choice) { choice.filterByArray << offered(options, "Tags", "Music"); },
         {"Sensor Detective", "Text Adventures"}},
        {"search", [](const FilterModel&, FilterModel& choice) { choice.keyword = QStringLiteral("light"); }, {"Light Show"}},
        {"robot and grade together",
         [&](const FilterModel& options, FilterModel& choice) {
             // The two choices must both hold. The robot alone leaves Sensor Detective and Text
             // Adventures, the grade alone Light Show and Text Adventures, so only Text Adventures
             // is in both.
             robot(18)(options, choice);
             grade("Grade 8")(options, choice);
         },
         {"Text Adventures"}},
    };
    for (const FilterCase& filterCase : cases) {
        SCOPED_TRACE(filterCase.name);
        // Options and choice are made anew for each row, so nothing chosen in one row narrows the
        // next.
        const FilterModel options = FilterModel::initKuldarActivitiesFilter();
        FilterModel choice = FilterModel::initWithFilterModel(options.selectedFilter.get());
        filterCase.choose(options, choice);
        loaded(activities->loadKuldarActivitiesWithFilter(&choice, true));
        QStringList shown = names(activities->kuldarActivities());
        // The expected lists are in alphabetical order, so the order in which the school lists the
        // activities does not matter.
        shown.sort();
        EXPECT_EQ(shown, filterCase.expected);
    }
}

// The service's grade numbers are positions on the grade scale: the details name them with the
// scale's texts, and a grade chosen in the filter finds exactly the activities whose named range
// holds it, on the school's scale and on the default one alike.
TEST_F(SchoolActivityFiltersTest, GradeLabelsAndTheGradeFilterReadTheSameScale) {
    FilterManager& filters = FilterManager::sharedInstance();
    struct ScaleCase {
        const char* name;
        std::shared_ptr<GradeLevelsFilterOptionsModel> scale;
        QString lightShowFrom, lightShowTo;
    };
    // The whole list is built before the first round, so the school's scale is read from the
    // manager before the loop replaces it. The same activity is then expected as "Grade 5" to
    // "Grade 8" on one scale and "5" to "8" on the other.
    for (const ScaleCase& scaleCase : {ScaleCase{"school's scale", filters.gradeLevels(), "Grade 5", "Grade 8"},
                                       ScaleCase{"default scale", GradeLevelsFilterOptionsModel::defaultGradeLevels(), "5", "8"}}) {
        SCOPED_TRACE(scaleCase.name);
        // Set before anything is loaded, since the labels in the details and the options of the
        // dropdown are both checked against this scale.
        filters.setGradeLevels(scaleCase.scale);
        const QStringList scale = scaleCase.scale->displayNames();
        ASSERT_FALSE(scale.isEmpty());
        loaded(activities->loadKuldarActivitiesWithFilter(nullptr, true));
        // For each activity name, the positions of its lowest and highest grade on the current
        // scale.
        QMap<QString, std::pair<qsizetype, qsizetype>> ranges;
        for (const ActivityModelPtr& listed : activities->kuldarActivities()) {
            const ActivityManager::ActivityDetails details = valueOf(activities->loadActivityDetailsForId(*listed->identifier()));
            ASSERT_TRUE(details.activity);
            const ActivityModel& activity = *details.activity;
            const QString name = activity.name().value_or(QString());
            if (name == "Light Show") {
                EXPECT_EQ(activity.minimumGrade(), scaleCase.lightShowFrom);
                EXPECT_EQ(activity.maximumGrade(), scaleCase.lightShowTo);
            }
            // A label the scale does not hold gives position -1, which the check on the first
            // position reports. The second check catches a range that is missing its end or runs
            // backwards.
            ranges.insert(name, {scale.indexOf(activity.minimumGrade().value_or(QString())), scale.indexOf(activity.maximumGrade().value_or(QString()))});
            EXPECT_GE(ranges[name].first, 0) << name.toStdString();
            EXPECT_GE(ranges[name].second, ranges[name].first) << name.toStdString();
        }
        // Guards the loop below: with no ranges collected, an empty list would be expected for
        // every grade and would prove nothing.
        ASSERT_EQ(ranges.size(), 3);
        const FilterModel options = FilterModel::initKuldarActivitiesFilter();
        // Every grade of the scale is tried, also those no activity covers, for which the filter
        // must return an empty list.
        for (qsizetype position = 0; position < scale.size(); ++position) {
            SCOPED_TRACE(scale[position].toStdString());
            FilterModel choice = FilterModel::initWithFilterModel(options.selectedFilter.get());
            choice.filterByArray << offered(options, "Grade Level", scale[position]);
            loaded(activities->loadKuldarActivitiesWithFilter(&choice, true));
            QStringList found = names(activities->kuldarActivities()), expected;
            // Both ends belong to the range, so Light Show is expected at its lowest and its
            // highest grade. QMap walks its keys in ascending order, so expected is already sorted
            // like found.
            for (auto range = ranges.begin(); range != ranges.end(); ++range)
                if (range->first <= position && position <= range->second) expected << range.key();
            found.sort();
            EXPECT_EQ(found, expected);
        }
    }
}

}  // namespace
}  // namespace kuldar::test
