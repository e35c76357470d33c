/*
 * first() and flag() both look up through values(), so an absent key and a key stored with an
 * empty list read the same.
 */
#include "link/bridge/MeskArguments.h"

namespace kuldar {

MeskArguments::MeskArguments(std::initializer_list<Map::value_type> entries)
{
    for (const auto& [key, values] : entries) {
        set(key, values);
    }
}

void MeskArguments::set(std::string key, Values values)
{
    map_.insert_or_assign(std::move(key), std::move(values));
}

const MeskArguments::Values& MeskArguments::values(std::string_view key) const
{
    // One shared empty list serves the misses, so the returned reference stays valid after the
    // call.
    static const Values none;
    const auto found = map_.find(key);
    return found == map_.end() ? none : found->second;
}

const std::string* MeskArguments::first(std::string_view key) const
{
    const Values& list = values(key);
    return list.empty() ? nullptr : &list.front();
}

}  // namespace kuldar
