#pragma once

namespace kuldar {

// Where a share can go. A caller names the destinations it does not want (a program already
// in a mail, say); each item decides what it gives each destination.
enum class ShareDestination {
    Mail,
    Messaging,
    NearbyTransfer,
    Posting,
};

}  // namespace kuldar
