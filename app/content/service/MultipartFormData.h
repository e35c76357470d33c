#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QHttpMultiPart;
class QIODevice;

namespace kuldar {

// The body of a multipart/form-data request as its builder appends it, in order: parts of bytes
// with a field name, file name and content type; parts streamed from a device with their
// length; and plain form fields. The request builders of the content service hand one to the
// caller's body builder.
class MultipartFormData {
public:
    static inline const QString errorDomain = QStringLiteral("MultipartFormData");
    enum ErrorCode { StreamUnreadable = 1 };

    struct Part {
        QString name;
        std::optional<QString> fileName;  // none for a plain form field
        std::optional<QString> mimeType;
        QByteArray data;
        std::shared_ptr<QIODevice> stream;  // in place of `data`, read as the request goes out
        qint64 length = 0;
    };

    void appendPartWithFileData(const QByteArray& data, const QString& name, const QString& fileName, const QString& mimeType);
    // `length` bytes read from the stream's current position as the request goes out.
    void appendPartWithInputStream(std::shared_ptr<QIODevice> stream, qint64 length, const QString& name, const QString& fileName,
                                   const QString& mimeType);
    void appendPartWithFormData(const QByteArray& data, const QString& name);

    const QList<Part>& parts() const { return parts_; }

    // The body to send, holding the streams until it is destroyed. Throws Error
    // (StreamUnreadable, with the part's name in the user info under "name") when a stream cannot
    // be opened for reading or does not hold exactly its length from where it stands.
    std::shared_ptr<QHttpMultiPart> build() const;

private:
    QList<Part> parts_;
};

}  // namespace kuldar
