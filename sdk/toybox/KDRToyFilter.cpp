#include "sdk/toybox/KDRToyFilter.h"

#include <cstddef>

KDRToyFilter::KDRToyFilter()
{
    filterAnything();
}

KDRToyFilter KDRToyFilter::filterWithTypes(const std::vector<std::string>& types)
{
    KDRToyFilter filter;
    filter.filterTypes(types);
    return filter;
}

void KDRToyFilter::filterAnything()
{
    parameters_ = {{"name", "anything"}};
}

// The core reads the list back by splitting at ",", so no spaces go in.
void KDRToyFilter::filterTypes(const std::vector<std::string>& types)
{
    std::string prefixes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        prefixes += (i == 0 ? "" : ",") + types[i];
    }
    parameters_ = {{"name", "prefix"}, {"prefixes", prefixes}};
}
