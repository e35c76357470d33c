#pragma once

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace kuldar {

// A record's fields by property name, kept in name order in one array. A record has a few dozen
// fields at most and most are read rather than added, so a sorted array beats a hash table, whose
// first insert alone allocates room for 48 entries: records are made by the hundred when a reply
// is decoded, and that room was most of what decoding one cost.
template <class T>
class RecordFields {
public:
    void clear() { fields_.clear(); }
    void reserve(qsizetype count) { fields_.reserve(std::size_t(count)); }
    bool isEmpty() const { return fields_.empty(); }

    bool contains(const QString& name) const { return find(name) != fields_.end(); }

    T value(const QString& name) const {
        const auto found = find(name);
        return found == fields_.end() ? T() : found->second;
    }

    void insert(const QString& name, T value) {
        const auto at = lowerBound(name);
        if (at != fields_.end() && at->first == name)
            at->second = std::move(value);
        else
            fields_.emplace(at, name, std::move(value));
    }

    T& operator[](const QString& name) {
        auto at = lowerBound(name);
        if (at == fields_.end() || at->first != name) at = fields_.emplace(at, name, T());
        return at->second;
    }

    void remove(const QString& name) {
        const auto found = find(name);
        if (found != fields_.end()) fields_.erase(found);
    }

private:
    using Field = std::pair<QString, T>;

    typename std::vector<Field>::iterator lowerBound(const QString& name) {
        return std::lower_bound(fields_.begin(), fields_.end(), name, [](const Field& field, const QString& key) { return field.first < key; });
    }
    typename std::vector<Field>::const_iterator find(const QString& name) const {
        const auto at = std::lower_bound(fields_.begin(), fields_.end(), name,
                                         [](const Field& field, const QString& key) { return field.first < key; });
        return at != fields_.end() && at->first == name ? at : fields_.end();
    }

    std::vector<Field> fields_;
};

}  // namespace kuldar
