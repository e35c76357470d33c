/*
 * Compares the user id the kernel holds for the socket's peer with this process's real one; a
 * missing descriptor or a failed query counts as another user.
 */
#include "app/shell/startup/LocalPeer.h"

#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace kuldar {

bool LocalPeer::isThisUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == ::getuid();
}

}  // namespace kuldar
