// Every route of the content service that the application names in its code is one the school
// answers: the routes are read from the application's sources (the path texts its requests are
// built from), not listed here, so a route the client gains is checked without anyone adding it.
#include "tests/app/tools/school/SchoolFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace kuldar::test {
namespace {

// A path text of the application, as segments; "%1" stands for any one segment.
using Fragment = QStringList;

// Texts of the application's code that look like paths but are not the content service's: the
// help site's articles and the system bus.
const QStringList notTheService{QStringLiteral("article/"), QStringLiteral("org/freedesktop/")};
const QStringList mediaTypes{QStringLiteral("image"), QStringLiteral("video"), QStringLiteral("audio"), QStringLiteral("text"),
                             QStringLiteral("application")};

std::optional<Fragment> fragmentOf(QString text) {
    static const QRegularExpression pathLike(QStringLiteral("^(%\\d)?/?([a-z0-9_%-]+/?)+$"));
    if (!text.contains(QLatin1Char('/')) || !pathLike.match(text).hasMatch()) return std::nullopt;
    static const QRegularExpression root(QStringLiteral("^(%\\d)?/?(api/v[12]/?)?"));
    text.remove(root);
    for (const QString& other : notTheService)
        if (text.startsWith(other)) return std::nullopt;
    const QStringList segments = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty() || mediaTypes.contains(segments.first())) return std::nullopt;
    // The client writes a route's path with a slash at its end ("login/"); a lone name without
    // one ("/about") is a file's or a web page's.
    if (segments.size() == 1 && !text.endsWith(QLatin1Char('/'))) return std::nullopt;
    static const QRegularExpression word(QStringLiteral("^([a-z][a-z0-9_-]+|\\d+|%\\d)$"));
    for (const QString& segment : segments)
        if (!word.match(segment).hasMatch()) return std::nullopt;  // "n/a" is no path
    return segments;
}

// The path texts in the application's code (the school's own code aside), with where they stand.
QMap<Fragment, QString> clientFragments() {
    QMap<Fragment, QString> found;
    static const QRegularExpression literal(QStringLiteral("QStringLiteral\\(\"([^\"\\\\]*)\"\\)"));
    QDirIterator files(QStringLiteral(KQ_SOURCE_APP), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/app/tools/"))) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString code = QString::fromUtf8(file.readAll());
        for (auto match = literal.globalMatch(code); match.hasNext();)
            if (const std::optional<Fragment> fragment = fragmentOf(match.next().captured(1)))
                found.insert(*fragment, path.mid(path.indexOf(QLatin1String("/app/")) + 1));
    }
    return found;
}

bool segmentFits(const QString& client, const QString& route) {
    if (client.startsWith(QLatin1Char('%'))) return true;
    return client == route;
}

// Whether the client's fragment is a run of the route's segments.
bool fragmentIn(const Fragment& fragment, const QStringList& route) {
    for (qsizetype start = 0; start + fragment.size() <= route.size(); ++start) {
        bool fits = true;
        for (qsizetype i = 0; i < fragment.size() && fits; ++i) fits = segmentFits(fragment.at(i), route.at(start + i));
        if (fits) return true;
    }
    return false;
}

class SchoolRoutesWalkTest : public SchoolFixture {
protected:
    // Fills the route's "<name>" segments with a value of the seed (an unknown one where it has
    // none: the route still answers).
    static QString requestPath(const QString& pattern) {
        static const QMap<QString, QString> seeded{{"activity", "act-1"}, {"program", "301"}, {"code", "KQ5B"},
                                                   {"assignment", "as-1"}, {"class", "1"},    {"student", "s-1"},
                                                   {"product", "kuldar"},  {"pack", "mainapp_ota"}, {"version", "tag"},
                                                   {"order", "0"},         {"name", "teacher"}, {"host", "example.org"},
                                                   {"page", "terms"}};
        QStringList segments = pattern.split(QLatin1Char('/'));
        for (QString& segment : segments)
            if (segment.startsWith(QLatin1Char('<'))) segment = seeded.value(segment.mid(1, segment.size() - 2), QStringLiteral("1"));
        return segments.join(QLatin1Char('/'));
    }
};

TEST_F(SchoolRoutesWalkTest, EveryRouteTheApplicationNamesIsAnswered) {
    const QMap<Fragment, QString> fragments = clientFragments();
    ASSERT_GT(fragments.size(), 40) << "the application's sources were not found at " KQ_SOURCE_APP;
    const QList<std::pair<QByteArray, QString>> routes = school->router().routes();

    // Each path the client names is the school's.
    QSet<qsizetype> walked;
    for (auto fragment = fragments.begin(); fragment != fragments.end(); ++fragment) {
        bool served = false;
        for (qsizetype i = 0; i < routes.size(); ++i) {
            if (!fragmentIn(fragment.key(), routes.at(i).second.split(QLatin1Char('/'), Qt::SkipEmptyParts))) continue;
            served = true;
            walked.insert(i);
        }
        EXPECT_TRUE(served) << "\"" << fragment.key().join('/').toStdString() << "\" of " << fragment.value().toStdString()
                            << " is no route of the simulated school";
    }

    // And each route they lead to answers over HTTP: with the service's answer, never a dropped
    // connection or the school's own failure. The account is deleted last.
    const QString token = teacher();
    QList<qsizetype> order(walked.begin(), walked.end());
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return (routes.at(a).first == "DELETE") < (routes.at(b).first == "DELETE");
    });
    for (qsizetype i : order) {
        const auto& [method, pattern] = routes.at(i);
        const QString path = requestPath(pattern);
        SCOPED_TRACE((method + " " + path).toStdString());
        const SchoolAnswer answer = method == "GET" || method == "DELETE" || method == "OPTIONS" ? send(method, path, {}, token)
                                                                                                  : sendJson(method, path, {}, token);
        EXPECT_GT(answer.status, 0);
        EXPECT_LT(answer.status, 500) << answer.body.constData();
        EXPECT_NE(answer.status, 405);
    }
    EXPECT_GT(walked.size(), 50);
}

}  // namespace
}  // namespace kuldar::test
