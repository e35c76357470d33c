// The multipart bodies of program and media uploads: their field names, file names and content
// types are the service's.
#include "app/content/operations/ContentOperation.h"

#include "app/content/edits/UploadableProgramModel.h"
#include "app/content/service/MultipartFormData.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace kuldar {

namespace {

// Shared by the image and video parts, so a body carries its media under the same field whatever
// the kind.
const QString mediaField = QStringLiteral("media");

void appendImage(MultipartFormData& formData, const QByteArray& bytes) {
    formData.appendPartWithFileData(bytes, mediaField, QStringLiteral("image.jpg"), QStringLiteral("image/jpeg"));
}

}  // namespace

void ContentOperation::beginConstructFormData(MultipartFormData& formData, const UploadableProgramModel& program) {
    const ProgramFileModelPtr& file = program.programFile();
    // A program without a file gets no program part; the callers still append the media and the
    // closing fields.
    if (!file) return;
    const QByteArray text = QJsonDocument(file->uploadJson()).toJson(QJsonDocument::Compact);
    formData.appendPartWithFileData(text, QStringLiteral("program"), QStringLiteral("%1.%2").arg(QStringLiteral("trov"), QStringLiteral("lab")),
                                    QStringLiteral("text/plain"));
}

void ContentOperation::endConstructFormData(MultipartFormData& formData, const UploadableProgramModel& program) {
    // The address goes out as UTF-8 text, and the field is left out altogether when the program
    // has none.
    if (program.media()) formData.appendPartWithFormData(program.media()->toUtf8(), QStringLiteral("ext_media_url"));
    const QList<qint64> robots = program.robots();
    const QString robotField = QStringLiteral("robot[]");
    // Robots 3 and 7 give two parts, "3" and "7", under the same field name. An empty list gives
    // the single part "0"; the loop below then adds nothing, so this placeholder never stands
    // beside real robots.
    if (robots.isEmpty()) formData.appendPartWithFormData(QByteArrayLiteral("0"), robotField);
    for (const qint64 robot : robots) formData.appendPartWithFormData(QByteArray::number(robot), robotField);
}

void ContentOperation::constructFormDataWithImageData(MultipartFormData& formData, const MediaData& imageData,
                                                      const UploadableProgramModel& program) {
    beginConstructFormData(formData, program);
    // Without bytes only the media part is missing: the program part and the closing fields are
    // sent all the same.
    if (imageData) appendImage(formData, *imageData);
    endConstructFormData(formData, program);
}

void ContentOperation::constructFormDataWithVideoData(MultipartFormData& formData, const MediaData& videoData,
                                                      const UploadableProgramModel& program) {
    beginConstructFormData(formData, program);
    if (videoData) {
        const std::shared_ptr<PHAssetInfo>& asset = program.assetInfo();
        // The bytes decide whether there is a media part at all, even where the file at the
        // asset's address is streamed in their place.
        if (asset && !asset->mediaUrl().isEmpty())
            appendMediaFromMediaUrl(asset->mediaUrl(), formData);
        else
            formData.appendPartWithFileData(*videoData, mediaField, QStringLiteral("movie.mp4"), QStringLiteral("video/mp4"));
    }
    endConstructFormData(formData, program);
}

void ContentOperation::constructFormDataWithMediaData(MultipartFormData& formData, const MediaData& mediaData,
                                                      const UploadableProgramModel& program) {
    beginConstructFormData(formData, program);
    // A program without chosen media counts as Unknown, which matches neither branch below, so
    // bytes passed for it are not appended.
    const int mediaType = program.assetInfo() ? program.assetInfo()->mediaType() : PHAssetInfo::Unknown;
    if (mediaData && mediaType == PHAssetInfo::Video) {
        // The buffer holds its own QByteArray, so the stream stays valid after the caller's
        // mediaData is gone; the shared pointer keeps it alive for as long as the form needs it.
        auto stream = std::make_shared<QBuffer>();
        stream->setData(*mediaData);
        formData.appendPartWithInputStream(stream, mediaData->size(), mediaField, QStringLiteral("movie.mp4"), QStringLiteral("video/mp4"));
    } else if (mediaData && mediaType == PHAssetInfo::Image) {
        appendImage(formData, *mediaData);
    }
    endConstructFormData(formData, program);
}

void ContentOperation::appendMediaFromMediaUrl(const QUrl& mediaUrl, MultipartFormData& formData) {
    // Checked first because toLocalFile() gives an empty path for an address that is not a file.
    if (!mediaUrl.isLocalFile()) return;
    const QString path = mediaUrl.toLocalFile();
    // The file is handed over unopened while its size is measured here, so that size holds only as
    // long as the file stays unchanged.
    formData.appendPartWithInputStream(std::make_shared<QFile>(path), QFileInfo(path).size(), mediaField, QStringLiteral("movie.mp4"),
                                       QStringLiteral("video/mp4"));
}

}  // namespace kuldar
