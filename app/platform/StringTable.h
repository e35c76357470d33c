#pragma once

#include <QHash>
#include <QString>

namespace kuldar {

// The application's string table: translations keyed by the exact English text a screen shows,
// placeholders included. A text the table lacks is shown as it is, never as an empty string.
class StringTable {
public:
    StringTable() = default;
    // Reads a JSON object of English text -> translation. Throws Error (domain "Resources", code
    // 2) when the file cannot be read or is not such an object.
    static StringTable fromFile(const QString& path);

    QString lookup(const QString& english) const;
    int size() const { return static_cast<int>(entries_.size()); }

private:
    QHash<QString, QString> entries_;
};

// The translation of `english` in the resources' string table.
QString localized(const QString& english);

}  // namespace kuldar
