#include "app/content/UploadProgramOperation.h"

#include "app/content/ContentNotifications.h"
#include "app/platform/NotificationCenter.h"

namespace kuldar {

QFuture<QJsonValue> UploadProgramOperation::send(const QVariantMap& fields, const ServiceClient::Construction& construction) {
    return server().postPath(QStringLiteral("programs/"), fields, construction, progress());
}

void UploadProgramOperation::didStore(const ProgramModelPtr& stored) {
    NotificationCenter::defaultCenter().post(kProgramIdentifierUpdatedNotification, nullptr,
                                             {{newIdentifierKey, stored->identifier().value_or(QString())}});
}

}  // namespace kuldar
