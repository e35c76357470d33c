#pragma once

#include <QJsonObject>
#include <QString>

namespace kuldar {

class Error;

// Files of the application that hold one JSON object (tables, configuration lists).
class JsonFile {
public:
    static inline const QString errorDomain = QStringLiteral("Resources");

    // The object in the file at `path`. A file that cannot be read, is not JSON or holds something
    // else throws Error(errorDomain, code) saying "The <what> <path> could not be read: <why>".
    static QJsonObject readObject(const QString& path, const QString& what, int code);
    // The same Error, for a problem found in the object afterwards.
    static Error malformed(const QString& path, const QString& what, int code, const QString& why);
};

}  // namespace kuldar
