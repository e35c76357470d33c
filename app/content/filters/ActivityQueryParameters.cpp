/*
 * Turns a list's filter into the named values of an activity request. The filter's version picks
 * the vocabulary once; then sort, robot, filter choices and keyword are written into one map in
 * that order. Because names are unique in the map, a later step can replace or remove what an
 * earlier one wrote.
 */
#include "app/content/filters/ActivityQueryParameters.h"

namespace kuldar {

namespace {

void insertChoice(QVariantMap& params, const FilterByModel& choice, bool secondVocabulary) {
    if (!choice.keyToFilter()) return;
    const QString& key = *choice.keyToFilter();
    const QString value = choice.valueToFilter().value_or(QString());
    const QString durationKey = secondVocabulary ? QStringLiteral("duration_id") : QStringLiteral("duration");
    if (key == durationKey) {
        // Sent as a number: "30" becomes 30, and a choice without a value becomes 0 here instead
        // of removing the parameter.
        params.insert(key, ActivityQueryParameters::integerValue(value));
        if (!secondVocabulary) params.insert(QStringLiteral("duration_equal"), QStringLiteral("true"));
    } else if (key == QLatin1String("absolute_grade")) {
        // One chosen grade asks for activities whose range is exactly that grade.
        const qint64 grade = ActivityQueryParameters::integerValue(value);
        // The choice's own key is not sent: a value of "5" gives minimum_grade 5 and maximum_grade
        // 5.
        params.insert(QStringLiteral("minimum_grade"), grade);
        params.insert(QStringLiteral("maximum_grade"), grade);
    } else if (choice.valueToFilter()) {
        params.insert(key, value);
    } else {
        // Undoes an earlier choice with the same key, so the order of filterByArray matters.
        params.remove(key);
    }
}

}  // namespace

QVariantMap ActivityQueryParameters::createParamsWithFilter(const FilterModel& filter) {
    QVariantMap params;
    const bool secondVocabulary = filter.version() >= 2;
    if (!filter.sortByArray.isEmpty()) {
        // Only the first sort is read; selectedFilter is not consulted.
        const std::optional<QString>& sort = filter.sortByArray.first().keyToSort();
        // The second vocabulary's own order is its default: naming it would be refused.
        if (sort && !(secondVocabulary && *sort == QLatin1String("default"))) params.insert(QStringLiteral("order_by"), *sort);
    }
    if (filter.robotSelected) params.insert(secondVocabulary ? QStringLiteral("products") : QStringLiteral("robot"), *filter.robotSelected);
    for (const FilterByModel& choice : filter.filterByArray) insertChoice(params, choice, secondVocabulary);
    if (filter.keyword && !filter.keyword->isEmpty())
        params.insert(secondVocabulary ? QStringLiteral("search") : QStringLiteral("keyword"), *filter.keyword);
    return params;
}

qint64 ActivityQueryParameters::integerValue(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace()) ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+'))) negative = text.at(at++) == QLatin1Char('-');
    const qsizetype digitsStart = at;
    while (at < text.size() && text.at(at).isDigit() && text.at(at).unicode() < 128) ++at;
    bool ok = false;
    // No digits, or digits beyond the range of qint64, fail the conversion and give 0; " -12abc"
    // gives -12.
    const qint64 magnitude = text.mid(digitsStart, at - digitsStart).toLongLong(&ok);
    if (!ok) return 0;
    return negative ? -magnitude : magnitude;
}

}  // namespace kuldar
