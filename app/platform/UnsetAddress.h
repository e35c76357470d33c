#pragma once

#include <QUrl>

namespace kuldar {

// The shipped configuration names the services and pages it has no address for under "invalid"
// (RFC 6761), where no name server finds anything: such an address, or none at all, is unset.
class UnsetAddress {
public:
    static bool isUnset(const QUrl& url);
};

}  // namespace kuldar
