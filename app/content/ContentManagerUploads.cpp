// A learner's media sent to the service, on its own or to an activity's gallery, and one of the
// user's programs assigned to an activity.
#include "app/content/ContentManager.h"

#include "app/content/service/ContentAccountLayer.h"
#include "app/content/edits/ProgramEdits.h"
#include "app/content/edits/UploadableMediaModel.h"
#include "app/content/operations/ContentOperation.h"
#include "app/content/service/MultipartFormData.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServicePaths.h"

namespace kuldar {

namespace {

// A program without a status equals neither word and so counts as not published.
bool isPublished(const ProgramModel& program) {
    const std::optional<QString> status = program.status();
    return status == QLatin1String("public") || status == QLatin1String("in review");
}

}  // namespace

QFuture<QJsonValue> ContentManager::uploadMedia(const ContentModel& content, ProgressBlock progress) {
    return uploadMediaToPath(QStringLiteral("remixes/"), content, std::move(progress));
}

QFuture<QJsonValue> ContentManager::uploadMediaToActivity(const QString& activityIdentifier, const ContentModel& content, ProgressBlock progress) {
    return uploadMediaToPath(QStringLiteral("remixes/gallery/") + ServicePaths::segment(activityIdentifier) + QLatin1Char('/'), content, std::move(progress));
}

// Loads the image behind the local asset id first, then posts the media's JSON with a form built
// from both. Without an asset id the same path is taken, so an address can still supply the media.
QFuture<QJsonValue> ContentManager::uploadMediaToPath(const QString& path, const ContentModel& content, ProgressBlock progress) {
    const std::shared_ptr<UploadableMediaModel> media = ProgramEdits::uploadableMediaModel(content);
    const std::shared_ptr<PHAssetInfo>& asset = media->assetInfo();
    const std::optional<QString> localAssetId =
        asset && !asset->localAssetId().isEmpty() ? std::optional<QString>(asset->localAssetId()) : std::nullopt;
    // The continuation holds this address rather than the manager, so the service client has to
    // outlive the upload.
    ServerManager* server = &accounts_.serviceClient();
    return ContentOperation::imageDataFromLocalMediaId(localAssetId)
        .then([server, path, media, progress = std::move(progress)](const ContentOperation::MediaData& imageData) {
            // The form is built by a callback that holds its own copies of the media pointer and
            // the image data, and so does not depend on this continuation's locals.
            return server->uploadPath(path, media->toJson().toVariantMap(),
                                      [media, imageData](MultipartFormData& formData) { constructFormData(formData, imageData, *media); }, progress);
        })
        .unwrap();
}

void ContentManager::constructFormData(MultipartFormData& formData, const std::optional<QByteArray>& imageData, const UploadableMediaModel& media) {
    // Loaded image data wins over the asset's address, so at most one of the two is sent. With
    // neither, the form carries only the robots.
    if (imageData) {
        formData.appendPartWithFileData(*imageData, QStringLiteral("media"), QStringLiteral("image.jpg"), QStringLiteral("image/jpeg"));
    } else if (const std::shared_ptr<PHAssetInfo>& asset = media.assetInfo(); asset && !asset->mediaUrl().isEmpty()) {
        ContentOperation::appendMediaFromMediaUrl(asset->mediaUrl(), formData);
    }
    // One part per robot under the same field name: robots 3 and 7 give two "robot[]" parts.
    for (const qint64 robot : media.robots()) formData.appendPartWithFormData(QByteArray::number(robot), QStringLiteral("robot[]"));
}

QFuture<QJsonValue> ContentManager::uploadProgramToActivity(const QString& activityIdentifier, const ProgramModelPtr& program, ProgressBlock) {
    ServerManager* server = &accounts_.serviceClient();
    const QVariantMap parameters{{QStringLiteral("activity_id"), activityIdentifier}};
    // Captures by value, because for a private program it runs after this method has returned. The
    // program itself must not be null.
    const auto assign = [server, parameters](const ProgramModel& assigned) {
        return server->patchPath(QStringLiteral("remixes/my/") + ServicePaths::segment(assigned.identifier().value_or(QString())) + QStringLiteral("/assign/"),
                                 parameters);
    };
    // A program already public or in review is assigned directly, without sending its present
    // state.
    if (isPublished(*program)) return assign(*program);
    // The service assigns what it has: a private program is sent as it is now first.
    return updateProgram(program, {}).then([assign](const ProgramModelPtr& updated) { return assign(*updated); }).unwrap();
}

}  // namespace kuldar
