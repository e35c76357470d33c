#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// One word of the analytics vocabulary: the resource's text, or none when the resource lacks it.
// Declares a table's member from its word list.
#define KQ_ANALYTICS_WORD_MEMBER(member) std::optional<QString> member;

// What every table class offers besides its words:
// - fieldNames(): the words' keys in the resource, in declaration order;
// - fromDictionary(): fills each word from the entry of the same name; a missing or null entry
//   leaves the word absent, other keys are ignored; throws Error when an entry is not a text;
// - word(): the word kept under a resource key, or none (also for a key the table lacks).
#define KQ_ANALYTICS_TABLE_OPERATIONS(Class)                     \
    static const QStringList& fieldNames();                     \
    static Class fromDictionary(const QVariantMap& dictionary); \
    std::optional<QString> word(const QString& fieldName) const;
