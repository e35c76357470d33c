/*
 * Compares the start of the name with each prefix in turn and accepts at the first match.
 */
#include "link/bridge/NamePrefixScannerFilter.h"

#include "link/util/CaseInsensitive.h"

#include <string_view>

namespace kuldar {

int32_t NamePrefixScannerFilter::filter(const ScanResult& result) const
{
    // A null name counts as empty, whatever nameLength says.
    const std::string_view name(result.name == nullptr ? "" : result.name, result.name == nullptr ? 0 : result.nameLength);
    for (const std::string& prefix : prefixes_) {
        if (prefix.size() <= name.size() && equalsIgnoreCase(name.substr(0, prefix.size()), prefix)) return kAccept;
    }
    return kReject;
}

}  // namespace kuldar
