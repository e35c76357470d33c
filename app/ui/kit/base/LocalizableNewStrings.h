#pragma once

#include <QStringList>

namespace kuldar {

// Newer texts kept in the string table: nothing creates this class or calls it; its list is what
// keeps the texts in the English table, where translators find them.
class LocalizableNewStrings {
public:
    // Looks each text up in the string table, one after the other, and keeps none of the results.
    void implementLocalizableNewStrings() const;

    // The texts, in their order.
    static const QStringList& catalogue();
};

}  // namespace kuldar
