#pragma once

#include <QHash>
#include <QString>
#include <QVariantList>

namespace kuldar {

// What one committed write transaction did to one record class, by key: the primary key's value,
// or the hidden row number for a class without primary key. A record added and deleted in the
// same transaction is in none of the lists; one added and then changed is only inserted.
struct ClassChanges {
    QVariantList inserted;
    QVariantList deleted;
    QVariantList modified;
};

// What one committed write transaction did, by record class; classes it did not touch are absent.
struct StoreChanges {
    QHash<QString, ClassChanges> classes;

    bool touches(const QString& className) const { return classes.contains(className); }
    ClassChanges of(const QString& className) const { return classes.value(className); }
};

}  // namespace kuldar
