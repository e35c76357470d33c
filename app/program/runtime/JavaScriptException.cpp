/*
 * Finds where in a given script an exception arose, from its own position or from its stack text.
 */
#include "app/program/runtime/JavaScriptException.h"

#include <QRegularExpression>
#include <QStringList>

namespace kuldar {

std::pair<std::int64_t, std::int64_t> JavaScriptException::positionIn(const QString& url) const
{
    if (sourceUrl == url) return {line, column};
    // Escaping makes the URL's dots match literally; a stack line holding main.js:12:5 gives (12,
    // 5).
    const QRegularExpression frame(QRegularExpression::escape(url) + QStringLiteral(R"(:(\d+):(\d+))"));
    for (const QString& stackLine : stack.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = frame.match(stackLine);
        if (match.hasMatch()) return {match.captured(1).toLongLong(), match.captured(2).toLongLong()};
    }
    return {-1, -1};
}

}  // namespace kuldar
