#pragma once

class QLocalSocket;

namespace kuldar {

// The process at the other end of a local socket.
struct LocalPeer {
    // Whether it runs as this process's user.
    static bool isThisUser(const QLocalSocket& socket);
};

}  // namespace kuldar
