/*
 * Turns raw numbers into button identifiers and finds each identifier's main section through a
 * table.
 */
#include "app/ui/kit/bars/NavButtonId.h"

#include <array>

namespace kuldar {

std::optional<NavButtonId> NavButtonId::fromRawValue(int rawValue) {
    if (rawValue < none || rawValue > kuldarPrograms) return std::nullopt;
    return NavButtonId(static_cast<Value>(rawValue));
}

NavSectionMainType NavButtonId::mainType() const {
    using M = NavSectionMainType;
    // Indexed by raw value, so the order must follow the enumeration: 7 to 10 give Activities, 11
    // and 12 Programs.
    static constexpr std::array<M::Value, 13> sections{
        M::Closed,     M::Home,       M::Home,       M::Home,     M::Home,     M::Home,     M::Home,
        M::Activities, M::Activities, M::Activities, M::Activities, M::Programs, M::Programs,
    };
    return sections[static_cast<std::size_t>(value_)];
}

}  // namespace kuldar
