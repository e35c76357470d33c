// The query of a program-list request, built from the list's filter.
#include "app/content/ContentManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace kuldar {
namespace {

// One row of the table: how to fill a filter, the sort to fall back on, and the complete query
// expected.
struct QueryCase {
    const char* name;
    std::function<void(FilterModel&)> fill;  // none: no filter at all
    std::optional<QString> defaultSort;
    QVariantMap expected;
};

// Checks the precedence between the sources of a query: the filter's own fields, its list of
// choices and the default sort.
TEST(ProgramListQuery, TheFilterBecomesTheQuery) {
    // Builds a choice from key and value; the label is the same throughout and never shows up in
    // an expected query.
    const auto choice = [](const char* key, std::optional<QString> value) { return FilterByModel(QStringLiteral("label"), QString(key), value); };
    const std::vector<QueryCase> cases = {
        {"no filter: the default sort alone", nullptr, QStringLiteral("featured"), {{"order_by", "featured"}}},
        {"no sort and no default: no order_by", [](FilterModel&) {}, std::nullopt, {}},
        {"only the first sort counts",
         [](FilterModel& f) { f.sortByArray = {SortByModel(QStringLiteral("modified_desc")), SortByModel(QStringLiteral("1"))}; },
         QStringLiteral("featured"),
         {{"order_by", "modified_desc"}}},
        {"a first sort without key: no order_by, not the default",
         [](FilterModel& f) { f.sortByArray = {SortByModel(std::nullopt)}; }, QStringLiteral("featured"), {}},
        {"version 1: robot and keyword",
         [](FilterModel& f) {
             // The blanks around the word are expected in the query, so a keyword is passed on
             // untrimmed.
             f.robotSelected = 3;
             f.keyword = QStringLiteral(" dance ");
         },
         std::nullopt,
         {{"robot", qint64(3)}, {"keyword", " dance "}}},
        {"version 2: products and search",
         [](FilterModel& f) {
             // The version changes just the names of the keys: robot becomes products and keyword
             // becomes search, with the same values.
             f.setVersion(2);
             f.robotSelected = 3;
             f.keyword = QStringLiteral("dance");
         },
         std::nullopt,
         {{"products", qint64(3)}, {"search", "dance"}}},
        {"the service's canvas numbers", [](FilterModel& f) { f.programType = QStringLiteral("text"); }, std::nullopt, {{"program_type", "1"}}},
        {"draw", [](FilterModel& f) { f.programType = QStringLiteral("draw"); }, std::nullopt, {{"program_type", "2"}}},
        {"an empty or unknown canvas: none",
         [](FilterModel& f) { f.programType = QString(); }, std::nullopt, {}},
        {"unknown canvas", [](FilterModel& f) { f.programType = QStringLiteral("lego"); }, std::nullopt, {}},
        {"a choice order_by replaces the sort; a later choice wins; a choice without value removes",
         [&](FilterModel& f) {
             // Choices are applied in order over the filter's own fields. "popular" replaces the
             // default "featured", tag b replaces a, and the choice without value takes out the
             // program_type that "block" would have set.
             f.filterByArray = {choice("order_by", QStringLiteral("popular")), choice("tags", QStringLiteral("a")),
                                choice("tags", QStringLiteral("b")), choice("program_type", std::nullopt)};
             f.programType = QStringLiteral("block");
         },
         QStringLiteral("featured"),
         {{"order_by", "popular"}, {"tags", "b"}}},
        {"a search replaces a choice of its key",
         [&](FilterModel& f) {
             // The reverse of the row above: the filter's own keyword y wins over a choice x with
             // the same key.
             f.filterByArray = {choice("keyword", QStringLiteral("x"))};
             f.keyword = QStringLiteral("y");
         },
         std::nullopt,
         {{"keyword", "y"}}},
        {"an empty search adds nothing", [](FilterModel& f) { f.keyword = QString(); }, std::nullopt, {}},
        {"virtual on", [](FilterModel& f) { f.virtualEnv = true; }, std::nullopt, {{"virtual_env", "true"}}},
        {"virtual off adds nothing (not \"false\")", [](FilterModel& f) { f.virtualEnv = false; }, std::nullopt, {}},
    };
    for (const QueryCase& c : cases) {
        // A fresh filter per row, so no field carries over from the row before.
        FilterModel filter;
        if (c.fill) c.fill(filter);
        // A row without a fill function passes a null pointer, which is not the same input as an
        // empty filter; the first two rows cover both.
        const QVariantMap params = ContentManager::createParamsWithFilter(c.fill ? &filter : nullptr, c.defaultSort);
        // Whole maps are compared, so a surplus key fails just as a missing one does, and so does
        // a number where text is expected, as with program_type.
        EXPECT_EQ(params, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace kuldar
