/*
 * Builds JavaScript source as plain text: literals are made first by the helpers and then joined
 * into one call. The joining step adds no quoting, so an argument must already be a finished
 * literal.
 */
#include "app/program/editor/EditorScript.h"

#include <QJsonDocument>

namespace kuldar {

QString EditorScript::call(const QString& function, const QStringList& arguments) {
    // With "f" and the arguments "1" and "true" this gives Editor.f(1, true); and with no
    // arguments Editor.f();
    return QStringLiteral("Editor.") + function + QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QStringLiteral(");");
}

QString EditorScript::boolean(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString EditorScript::number(qint64 value) { return QString::number(value); }

QString EditorScript::text(const QString& value) {
    QString literal;
    literal.reserve(value.size() + 2);
    literal += QLatin1Char('"');
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '"': literal += QStringLiteral("\\\""); break;
        case '\\': literal += QStringLiteral("\\\\"); break;
        case '\n': literal += QStringLiteral("\\n"); break;
        case '\r': literal += QStringLiteral("\\r"); break;
        case '\t': literal += QStringLiteral("\\t"); break;
        case '\b': literal += QStringLiteral("\\b"); break;
        case '\f': literal += QStringLiteral("\\f"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                literal += c;
        }
    }
    literal += QLatin1Char('"');
    return literal;
}

QString EditorScript::object(const QJsonObject& value) {
    // The JSON is escaped a second time as a string: {"a":1} becomes JSON.parse("{\"a\":1}").
    return QStringLiteral("JSON.parse(") + text(QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact))) +
           QLatin1Char(')');
}

}  // namespace kuldar
