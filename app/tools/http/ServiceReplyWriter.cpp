/*
 * Turns a ServiceReply into the bytes of an HTTP/1.1 response. write() first deals with the kinds
 * that send nothing, then builds one head for the other two and sends it together with the body or
 * the first chunk.
 */
#include "app/tools/http/ServiceReplyWriter.h"

#include <QPointer>
#include <QTcpSocket>

namespace kuldar::ServiceReplyWriter {

QByteArray reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Codes not listed, such as 418, still get a phrase, so the status line keeps its three parts.
    default: return "Status";
    }
}

void write(const ServiceReply& reply, QTcpSocket* socket) {
    switch (reply.kind) {
    case ServiceReply::Kind::NoReply: return;
    case ServiceReply::Kind::DropConnection:
        // Queued, so the abort runs from the event loop and not within this call; the QPointer
        // covers a socket deleted in the meantime.
        QMetaObject::invokeMethod(socket, [socket = QPointer(socket)] { if (socket) socket->abort(); }, Qt::QueuedConnection);
        return;
    case ServiceReply::Kind::Answer:
    case ServiceReply::Kind::InChunks: break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty()) head += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    // For a reply in chunks this is the length of the whole body: with "ab" and "cde" the head
    // announces 5 bytes though only 2 follow now, and the client waits for the rest.
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    if (reply.kind == ServiceReply::Kind::Answer) {
        socket->write(head + reply.body);
        return;
    }
    socket->write(head + (reply.chunks.isEmpty() ? QByteArray() : reply.chunks.first()));
}

}  // namespace kuldar::ServiceReplyWriter
