/*
 * Finds the handler for a request by comparing its path with the stored patterns, segment by
 * segment, in the order they were added. The first route that fits both path and method wins, so a
 * fixed pattern must be added before a "<name>" pattern that would also fit it.
 */
#include "app/tools/school/SchoolRouter.h"

namespace kuldar {

// Dropping empty parts is what makes leading and trailing slashes irrelevant.
QStringList SchoolRouter::segmentsOf(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

void SchoolRouter::add(const QByteArray& method, const QString& pattern, Access access, Handler handler) {
    routes_.append({method, segmentsOf(pattern), access, std::move(handler)});
}

QList<std::pair<QByteArray, QString>> SchoolRouter::routes() const {
    QList<std::pair<QByteArray, QString>> all;
    for (const Route& route : routes_) all.append({route.method, QLatin1Char('/') + route.pattern.join(QLatin1Char('/')) + QLatin1Char('/')});
    return all;
}

std::optional<SchoolRouter::Match> SchoolRouter::match(const QByteArray& method, const QString& path) const {
    const QStringList segments = segmentsOf(path);
    std::optional<Match> found;
    for (const Route& route : routes_) {
        if (route.pattern.size() != segments.size()) continue;
        Match candidate;
        bool fits = true;
        for (qsizetype i = 0; i < segments.size() && fits; ++i) {
            const QString& expected = route.pattern.at(i);
            // The segment is captured under the name without its brackets: "<id>" against "12"
            // gives ("id", "12").
            if (expected.startsWith(QLatin1Char('<')) && expected.endsWith(QLatin1Char('>')))
                candidate.segments.append({expected.mid(1, expected.size() - 2), segments.at(i)});
            else
                fits = expected == segments.at(i);
        }
        if (!fits) continue;
        if (route.method == method) {
            // Points into routes_, so the match must not be used after another route is added.
            candidate.handler = &route.handler;
            candidate.access = route.access;
            return candidate;
        }
        // The path is known but not for this method; the search goes on, as a later route may take
        // it.
        if (!found) found = Match{};
    }
    return found;
}

}  // namespace kuldar
