// Included only by the vocabulary's own sources: the mapping between a table's members and the
// keys of its resource object.
#pragma once

#include "app/platform/Error.h"

#include <QStringList>
#include <QVariantMap>

#include <initializer_list>
#include <optional>
#include <vector>

namespace kuldar {

// Pairs a word's spelling with a pointer to its member, so that one list of fields serves every
// instance of the table class.
template <typename Table>
struct VocabularyField {
    const char* member;
    std::optional<QString> Table::*pointer;
};

// A table's words by resource key. A member named after a C++ keyword carries a trailing "_",
// which its key does not.
template <typename Table>
class VocabularyTable {
public:
    VocabularyTable(QString tableKey, std::initializer_list<VocabularyField<Table>> fields) : tableKey_(std::move(tableKey)) {
        for (const VocabularyField<Table>& field : fields) {
            QString key = QString::fromLatin1(field.member);
            // `virtual_` becomes the key "virtual". Only a last underscore goes, so `qvx_plus`
            // keeps the one inside it.
            if (key.endsWith(QLatin1Char('_'))) key.chop(1);
            // Both lists grow together: index i means the same word in each, which fill() and
            // word() rely on.
            names_.append(key);
            pointers_.push_back(field.pointer);
        }
    }

    const QStringList& names() const { return names_; }

    Table fill(const QVariantMap& dictionary) const {
        Table table;
        for (std::size_t i = 0; i < pointers_.size(); ++i) {
            const auto entry = dictionary.constFind(names_[int(i)]);
            // A missing or null entry leaves the word absent. Entries under keys the table does
            // not name are never looked at.
            if (entry == dictionary.constEnd() || entry->isNull()) continue;
            // A value of another type, such as a number, is not converted: it fails the whole
            // table, and the words filled so far are lost with it.
            if (entry->typeId() != QMetaType::QString)
                throw Error(QStringLiteral("Analytics"), 1,
                            QStringLiteral("The analytics word %1.%2 is not a text.").arg(tableKey_, names_[int(i)]));
            table.*pointers_[i] = entry->toString();
        }
        return table;
    }

    // Takes the resource key, not the member's name: "virtual" is found, "virtual_" is not. An
    // empty result means either an unknown key or a word the resource left out.
    std::optional<QString> word(const Table& table, const QString& key) const {
        const qsizetype index = names_.indexOf(key);
        if (index < 0) return std::nullopt;
        return table.*pointers_[std::size_t(index)];
    }

private:
    QString tableKey_;
    QStringList names_;
    std::vector<std::optional<QString> Table::*> pointers_;
};

}  // namespace kuldar

// Works only where `Table` names the table class, which the definitions macro arranges with an
// alias in the unnamed namespace. That alias allows the macro for just one table class in each
// source.
#define KQ_ANALYTICS_WORD_FIELD(member) VocabularyField<Table>{#member, &Table::member},

// The three operations every table class shares, from its word list.
#define KQ_ANALYTICS_TABLE_DEFINITIONS(Class, tableKey, WORDS)                                                         \
    namespace kuldar {                                                                                                 \
    namespace {                                                                                                        \
    using Table = Class;                                                                                               \
    const VocabularyTable<Table>& table() {                                                                            \
        static const VocabularyTable<Table> fields(QStringLiteral(tableKey), {WORDS(KQ_ANALYTICS_WORD_FIELD)});        \
        return fields;                                                                                                 \
    }                                                                                                                  \
    }                                                                                                                  \
    const QStringList& Class::fieldNames() { return table().names(); }                                                 \
    Class Class::fromDictionary(const QVariantMap& dictionary) { return table().fill(dictionary); }                    \
    std::optional<QString> Class::word(const QString& fieldName) const { return table().word(*this, fieldName); }      \
    }
