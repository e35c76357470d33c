/*
 * Masks the secret parts of a route's path by looking at the segment in front of each one.
 */
#include "app/content/service/ServicePaths.h"

#include <QSet>
#include <QStringList>

namespace kuldar::ServicePaths {

QString forLog(const QString& path) {
    static const QSet<QString> beforeSecret{QStringLiteral("rurorivad"), QStringLiteral("token"),      QStringLiteral("tokens"),
                                            QStringLiteral("student"),   QStringLiteral("students"),   QStringLiteral("instructor"),
                                            QStringLiteral("instructors"), QStringLiteral("teacher"),  QStringLiteral("teachers"),
                                            QStringLiteral("learner"),   QStringLiteral("learners"),   QStringLiteral("user"),
                                            QStringLiteral("users"),     QStringLiteral("parent"),     QStringLiteral("parents")};
    QStringList segments = path.split(QLatin1Char('/'));
    for (qsizetype index = 1; index < segments.size(); ++index) {
        QString& segment = segments[index];
        if (!segment.isEmpty() && segment != QLatin1String("me") && beforeSecret.contains(segments.at(index - 1).toLower()))
            segment = QStringLiteral("***");
    }
    return segments.join(QLatin1Char('/'));
}

}  // namespace kuldar::ServicePaths
