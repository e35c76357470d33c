#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

namespace kuldar {

class StoreTable;

// A query's condition as the callers write it: comparisons of a plain value property with an
// argument ("%@") or with nil, joined by AND (&&) and OR (||) and grouped in parentheses:
//
//   "identifier == %@"
//   "(localId == %@ OR identifier == %@) AND databaseStatus != %@"
//   "activityIdentifier == %@ && programIdentifier != nil"
//
// "==" (or "=") and "!=" compare as the records' values do: none equals only none. Each argument
// is converted to its property's type and always bound as an SQL parameter, never written into
// the SQL text. AND binds tighter than OR. Two more forms:
//
//   "title CONTAINS[c] %@"            the text occurs in the value, every letter compared
//                                     ignoring case ("é" finds "É"; accents still count); "%",
//                                     "_" and quotes are plain characters
//   "ANY robots.identifier == %@"     one of the records of the list has that value (or nil)
class StorePredicate {
public:
    // The stored table of a class, for the records a list holds; none when it is not stored.
    using Tables = std::function<const StoreTable*(const QString& className)>;

    // Throws Error (BadPredicate) for a text that does not parse, a property the class lacks or
    // that is not a plain value, or arguments that do not match the placeholders in number or type.
    StorePredicate(const StoreTable& table, const QString& format, const QVariantList& arguments, const Tables& tables = {});

    const QString& sql() const { return sql_; }
    const QVariantList& values() const { return values_; }

private:
    QString sql_;
    QVariantList values_;
};

}  // namespace kuldar
