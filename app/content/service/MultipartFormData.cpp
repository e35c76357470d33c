/*
 * Collects the parts of a form in the order they are appended and turns them into a Qt multipart
 * body. The append methods only record; nothing is opened or checked until build(), which writes
 * the headers of a part, checks its stream and wraps its bytes in an UploadStream. The finished
 * body and the devices it reads from share one lifetime, tied together by the returned pointer.
 */
#include "app/content/service/MultipartFormData.h"

#include "app/platform/Error.h"
#include "app/platform/StringFormat.h"
#include "app/platform/UploadStream.h"

#include <QHttpMultiPart>
#include <QIODevice>
#include <QNetworkRequest>

namespace kuldar {

namespace {

// A name inside the quoted parameters of the part's header: a quote or a line break there would
// end the parameter or the header early.
QString quoted(const QString& text) {
    // A name such as a"b goes out as "a%22b", with the outer quotes added last so that they are
    // not escaped themselves.
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QStringLiteral("%22"));
    escaped.replace(QLatin1Char('\r'), QStringLiteral("%0D"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("%0A"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QHttpPart headerOf(const MultipartFormData::Part& part) {
    QHttpPart http;
    QString disposition = QStringLiteral("form-data; name=") + quoted(part.name);
    if (part.fileName) disposition += QStringLiteral("; filename=") + quoted(*part.fileName);
    http.setRawHeader("Content-Disposition", disposition.toUtf8());
    if (part.mimeType) http.setRawHeader("Content-Type", part.mimeType->toUtf8());
    return http;
}

// Opens a closed stream as a side effect. A sequential device is refused because its size() does
// not tell how much is left; for the others size 1000 at position 200 passes only with a length of
// 800.
bool holdsItsLength(const MultipartFormData::Part& part) {
    QIODevice* stream = part.stream.get();
    if (!stream) return false;
    if (!stream->isOpen() && !stream->open(QIODevice::ReadOnly)) return false;
    return stream->isReadable() && !stream->isSequential() && stream->size() - stream->pos() == part.length;
}

}  // namespace

void MultipartFormData::appendPartWithFileData(const QByteArray& data, const QString& name, const QString& fileName,
                                               const QString& mimeType) {
    parts_.append(Part{name, fileName, mimeType, data, nullptr, data.size()});
}

void MultipartFormData::appendPartWithInputStream(std::shared_ptr<QIODevice> stream, qint64 length, const QString& name,
                                                  const QString& fileName, const QString& mimeType) {
    parts_.append(Part{name, fileName, mimeType, {}, std::move(stream), length});
}

void MultipartFormData::appendPartWithFormData(const QByteArray& data, const QString& name) {
    parts_.append(Part{name, std::nullopt, std::nullopt, data, nullptr, data.size()});
}

std::shared_ptr<QHttpMultiPart> MultipartFormData::build() const {
    QList<std::shared_ptr<QIODevice>> streams;
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const Part& part : parts_) {
        QHttpPart http = headerOf(part);
        // Every part is read once: the network layer then cannot send the form a second time on
        // its own (a create received but unanswered would be made twice).
        if (!part.stream || holdsItsLength(part)) {
            auto once = part.stream ? std::make_shared<UploadStream>(part.stream, part.length) : std::make_shared<UploadStream>(part.data);
            // QHttpPart does not own its body device, so the list keeps it alive.
            http.setBodyDevice(once.get());
            streams.append(once);
        } else {
            // The body is still a bare pointer here and has to be deleted by hand before the
            // throw.
            delete body;
            throw Error(errorDomain, StreamUnreadable,
                        localizedFormat(QStringLiteral("The part \"%@\" of the form cannot be read."), {part.name}), {},
                        {{QStringLiteral("name"), part.name}});
        }
        body->append(http);
    }
    // The deleter holds the devices, so they go only after the body that reads them.
    return std::shared_ptr<QHttpMultiPart>(body, [streams](QHttpMultiPart* built) { delete built; });
}

}  // namespace kuldar
