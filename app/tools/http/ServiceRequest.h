#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <optional>

namespace kuldar {

struct HttpListenerRequest;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// The first header of that name in the list, compared without regard to case; none without one.
std::optional<QByteArray> headerIn(const HeaderList& headers, const QByteArray& name);

// One part of a multipart/form-data body.
struct ServicePart {
    QString name;
    std::optional<QString> fileName;  // none for a plain form field
    QByteArray contentType;           // empty when the part names none
    QByteArray data;
};

// One request as a loopback stand-in for the content service received it.
struct ServiceRequest {
    QByteArray method;
    QString path;
    QString encodedPath;  // as it was sent: "%2F" inside a segment stays apart from "/"
    QUrlQuery query;
    HeaderList headers;
    QByteArray body;
    QList<ServicePart> parts;  // of a multipart/form-data body, in order

    std::optional<QByteArray> header(const QByteArray& name) const { return headerIn(headers, name); }

    // The request as the HTTP listener read it, its multipart body split into parts.
    static ServiceRequest from(const HttpListenerRequest& request);
};

// The parts of a multipart/form-data body sent with `contentType`; none when it is not one.
QList<ServicePart> partsOfMultipart(const QByteArray& contentType, const QByteArray& body);

}  // namespace kuldar
