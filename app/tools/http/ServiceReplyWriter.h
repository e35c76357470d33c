#pragma once

#include "app/tools/http/ServiceReply.h"

class QTcpSocket;

namespace kuldar {

// Writes a ServiceReply on the socket of the request it answers: status line, Content-Type,
// the reply's headers and Content-Length, then the body. A dropped connection is closed after
// the server is done with the request it is reading; no reply writes nothing. A reply in chunks
// gets its head and first chunk here; the caller keeps the rest.
namespace ServiceReplyWriter {

void write(const ServiceReply& reply, QTcpSocket* socket);
QByteArray reasonOf(int status);

}  // namespace ServiceReplyWriter

}  // namespace kuldar
