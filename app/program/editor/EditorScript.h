#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kuldar {

// The script texts of the calls into the editor page's `Editor` object, and the literals their
// arguments are written as. Every text the page receives is a JSON string literal, so no text,
// whatever it holds, can end the literal early or run as script.
class EditorScript {
public:
    // "Editor." + function + "(" + the arguments joined by ", " + ");".
    static QString call(const QString& function, const QStringList& arguments = {});

    static QString boolean(bool value);
    static QString number(qint64 value);
    // A double-quoted JSON string literal: quotes, backslashes and control characters escaped,
    // and the line and paragraph separators too, which older script parsers take as line ends.
    static QString text(const QString& value);
    // "JSON.parse(" + the object's compact JSON as a text literal + ")": the page gets the object
    // itself, its texts exactly as they were.
    static QString object(const QJsonObject& value);
};

}  // namespace kuldar
