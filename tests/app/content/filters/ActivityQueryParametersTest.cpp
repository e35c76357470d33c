// The query of an activity-list request, built from the list's filter, in both vocabularies.
#include "app/content/filters/ActivityQueryParameters.h"

#include <gtest/gtest.h>

#include <functional>

namespace kuldar {
namespace {

// One row of the table: the filter's version, a function that fills the filter, and the exact
// query expected from it.
struct QueryCase {
    const char* name;
    int version;
    std::function<void(FilterModel&)> fill;
    // Value types matter as well as keys: a QVariant holding the number 30 does not equal one
    // holding the text "30", so the rows tell numeric parameters from plain text ones.
    QVariantMap expected;
};

// Every choice gets the same label, and no expected query contains it: only the key and the value
// reach the request.
FilterByModel choice(const char* key, std::optional<QString> value) { return FilterByModel(QStringLiteral("label"), QString(key), std::move(value)); }

TEST(ActivityQueryParameters, TheFilterBecomesTheQueryOfItsVersion) {
    // Adds a second sort, "x", that must never show up in the query, so these rows also prove that
    // only the first sort is read.
    const auto sort = [](const char* key) { return [key](FilterModel& f) { f.sortByArray = {SortByModel(QString(key)), SortByModel(QStringLiteral("x"))}; }; };
    // The version decides both names and types. Robot 3 is sent as "robot" in version 1 and as
    // "products" in version 2, and only the duration key of the filter's own version is turned
    // into a number: "duration" in version 1, "duration_id" in version 2. In the other version the
    // same key passes through as text.
    const std::vector<QueryCase> cases = {
        {"an empty filter", 1, [](FilterModel& f) { f.keyword = QString(); }, {}},
        {"version 2 drops the default order", 2, sort("default"), {}},
        {"version 1 sends it", 1, sort("default"), {{"order_by", "default"}}},
        {"only the first sort counts", 2, sort("modified_desc"), {{"order_by", "modified_desc"}}},
        {"version 1: robot and keyword", 1,
         [](FilterModel& f) {
             f.robotSelected = 3;
             f.keyword = QStringLiteral("maze");
         },
         {{"robot", qint64(3)}, {"keyword", "maze"}}},
        {"version 2: products and search", 2,
         [](FilterModel& f) {
             f.robotSelected = 3;
             f.keyword = QStringLiteral("maze");
         },
         {{"products", qint64(3)}, {"search", "maze"}}},
        {"version 1 duration: a number and duration_equal", 1, [](FilterModel& f) { f.filterByArray = {choice("duration", QStringLiteral("30"))}; },
         {{"duration", qint64(30)}, {"duration_equal", "true"}}},
        {"version 1 duration_id is an ordinary choice", 1, [](FilterModel& f) { f.filterByArray = {choice("duration_id", QStringLiteral("2"))}; },
         {{"duration_id", "2"}}},
        {"version 2 duration_id: a number, no duration_equal", 2,
         [](FilterModel& f) { f.filterByArray = {choice("duration_id", QStringLiteral(" 2 min"))}; }, {{"duration_id", qint64(2)}}},
        {"version 2 duration is an ordinary choice", 2, [](FilterModel& f) { f.filterByArray = {choice("duration", QStringLiteral("30"))}; },
         {{"duration", "30"}}},
        {"a non-numeric duration is 0", 1, [](FilterModel& f) { f.filterByArray = {choice("duration", QStringLiteral("long"))}; },
         {{"duration", qint64(0)}, {"duration_equal", "true"}}},
        {"a grade is both ends, as numbers", 2, [](FilterModel& f) { f.filterByArray = {choice("absolute_grade", QStringLiteral("5"))}; },
         {{"minimum_grade", qint64(5)}, {"maximum_grade", qint64(5)}}},
        {"the later of two same-named choices wins; order_by as a choice replaces the sort", 1,
         [](FilterModel& f) {
             f.sortByArray = {SortByModel(QStringLiteral("newest"))};
             // Choices are written after the sort and in list order, each replacing an earlier
             // value under the same key. So "newest" gives way to "popular", and "math" to "art".
             f.filterByArray = {choice("tags", QStringLiteral("math")), choice("tags", QStringLiteral("art")), choice("order_by", QStringLiteral("popular")),
                                choice("edu_standard_jurisdiction", QStringLiteral("7"))};
         },
         {{"tags", "art"}, {"order_by", "popular"}, {"edu_standard_jurisdiction", "7"}}},
    };
    for (const QueryCase& c : cases) {
        // A new filter for each row keeps one row's choices out of the next.
        FilterModel filter;
        filter.setVersion(c.version);
        c.fill(filter);
        EXPECT_EQ(ActivityQueryParameters::createParamsWithFilter(filter), c.expected) << c.name;
    }
}

TEST(ActivityQueryParameters, IntegerValueReadsTheStartOfTheText) {
    // Leading spaces and one sign are accepted, then digits are read up to the first other
    // character: "  -12x" gives -12. Text with no digit at that point, such as "x5" or "-", gives
    // 0 and not an error.
    const std::vector<std::pair<QString, qint64>> cases = {{"5", 5}, {"  -12x", -12}, {"+7", 7}, {"x5", 0}, {"", 0}, {"-", 0}, {"05", 5}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(ActivityQueryParameters::integerValue(text), expected) << text.toStdString();
}

}  // namespace
}  // namespace kuldar
