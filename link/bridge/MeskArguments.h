#pragma once

// The argument map of a Mesk message: each key with its ordered list of values, the keys in
// ascending byte order. Reading a key that the message did not carry gives an empty list, so a
// handler never has to tell "absent" from "without values".
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kuldar {

class MeskArguments {
public:
    using Values = std::vector<std::string>;
    using Map = std::map<std::string, Values, std::less<>>;

    MeskArguments() = default;
    MeskArguments(std::initializer_list<Map::value_type> entries);

    // Stores the list under the key, replacing an earlier list of the same key.
    void set(std::string key, Values values);

    // The key's values; an empty list when the key is absent.
    const Values& values(std::string_view key) const;
    // The key's first value, or null when it has none.
    const std::string* first(std::string_view key) const;
    // A switch is on when its key has at least one value, whatever the value says: hosts send
    // enable=1 to switch on and disable=1 (no "enable") to switch off.
    bool flag(std::string_view key) const { return !values(key).empty(); }
    bool contains(std::string_view key) const { return map_.find(key) != map_.end(); }

    bool empty() const { return map_.empty(); }
    std::size_t size() const { return map_.size(); }
    Map::const_iterator begin() const { return map_.begin(); }
    Map::const_iterator end() const { return map_.end(); }

    friend bool operator==(const MeskArguments&, const MeskArguments&) = default;

private:
    Map map_;
};

}  // namespace kuldar
