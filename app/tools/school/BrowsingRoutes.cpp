#include "app/tools/school/BrowsingRoutes.h"

#include "app/tools/school/SchoolCall.h"
#include "app/tools/school/SchoolFirmware.h"
#include "app/tools/school/SchoolPeople.h"
#include "app/tools/school/SchoolReplies.h"
#include "app/tools/school/SchoolRouter.h"
#include "app/tools/school/SimulatedSchool.h"

#include <QJsonArray>

#include <algorithm>

namespace kuldar {

namespace {

using Access = SchoolRouter::Access;
const QString announcementKind = QStringLiteral("announcement");

ServiceReply json(const QJsonValue& value) { return ServiceReply::json(value); }

QString readMark(const QString& announcement, const QString& user) { return announcement + QLatin1Char(':') + user; }

// Whether the caller may read the announcement: one addressed to classes ("classes", their ids)
// reaches only those classes' teacher and learners, never a guest; one for guests ("guests_only",
// an invitation to sign in) nobody who is signed in.
bool addressedTo(SchoolCall& call, const QJsonObject& announcement) {
    if (announcement.value(QStringLiteral("guests_only")).toBool()) return !call.user;
    const QJsonArray classes = announcement.value(QStringLiteral("classes")).toArray();
    if (classes.isEmpty()) return true;
    if (!call.user) return false;
    QList<QJsonObject> theirs = SchoolPeople::classesOfLearner(call.store(), call.user->id);
    for (const QJsonValue& taught : SchoolPeople::classesOf(call.store(), call.user->id)) theirs << taught.toObject();
    return std::any_of(theirs.begin(), theirs.end(), [&](const QJsonObject& schoolClass) {
        return classes.contains(schoolClass.value(QStringLiteral("id")).toString());
    });
}

// The announcements with the caller's read marks; only the unread ones for "new=true". A guest
// reads them too, all unread: the application keeps a guest's marks itself.
ServiceReply announcements(SchoolCall& call) {
    const bool onlyNew = call.flag(QStringLiteral("new"));
    QJsonArray shown;
    for (const QJsonValue& entry : call.store().list(announcementKind)) {
        QJsonObject announcement = entry.toObject();
        if (!addressedTo(call, announcement)) continue;
        announcement.remove(QStringLiteral("classes"));
        announcement.remove(QStringLiteral("guests_only"));
        const bool viewed =
            call.user && call.store().get(QStringLiteral("viewed"), readMark(announcement.value(QStringLiteral("id")).toString(), call.user->id)).has_value();
        if (onlyNew && viewed) continue;
        announcement.insert(QStringLiteral("is_viewed"), viewed);
        // Ids are numbers on the service.
        bool numeric = false;
        const int number = announcement.value(QStringLiteral("id")).toString().toInt(&numeric);
        if (numeric) announcement.insert(QStringLiteral("id"), number);
        shown.append(announcement);
    }
    return json(shown);
}

ServiceReply markViewed(SchoolCall& call) {
    const QString id = call.segment(QStringLiteral("id"));
    if (!call.store().get(announcementKind, id)) return SchoolReplies::notFound();
    call.store().put(QStringLiteral("viewed"), readMark(id, call.user->id), call.user->id, id, {});
    return json(QJsonObject{{QStringLiteral("status"), QStringLiteral("viewed")}});
}

// A content pack's versions ("tag") or one version's document, for a caller with the key.
ServiceReply contentPack(SchoolCall& call) {
    if (call.text(QStringLiteral("key")) != SimulatedSchool::contentPackKey) return SchoolReplies::forbidden();
    const QString id = call.segment(QStringLiteral("product")) + QLatin1Char('/') + call.segment(QStringLiteral("pack"));
    const std::optional<QJsonObject> pack = call.store().get(QStringLiteral("contentpack"), id);
    if (!pack) return SchoolReplies::notFound();
    const QString version = call.segment(QStringLiteral("version"));
    if (version == QLatin1String("tag")) return json(QJsonObject{{QStringLiteral("versions"), pack->value(QStringLiteral("versions"))}});
    const QJsonValue document = pack->value(QStringLiteral("documents")).toObject().value(version);
    if (!document.isObject()) return SchoolReplies::notFound();
    return json(document);
}

ServiceReply hostedFile(SchoolCall& call) {
    const std::optional<QJsonObject> file = call.store().get(QStringLiteral("hostedfile"), call.segment(QStringLiteral("name")));
    if (!file) return SchoolReplies::notFound();
    const QString firmware = file->value(QStringLiteral("firmware_version")).toString();
    const QByteArray bytes = firmware.isEmpty() ? file->value(QStringLiteral("text")).toString().toUtf8()
                                                : SchoolFirmware::image(firmware, file->value(QStringLiteral("size")).toInt());
    return ServiceReply::raw(200, "application/octet-stream", bytes);
}

// The cloud configuration of every environment: the newest version, the media limits and the
// curriculum's categories, which the school's activities are filed under.
ServiceReply cloudConfiguration(SchoolCall& call) {
    const std::optional<QJsonObject> entry = call.store().get(QStringLiteral("browsing"), QStringLiteral("cloud_configuration"));
    if (!entry) return SchoolReplies::notFound();
    return json(entry->value(QStringLiteral("value")));
}

}  // namespace

void BrowsingRoutes::addTo(SchoolRouter& router) {
    router.add("GET", QStringLiteral("/api/v2/announcements/"), Access::Open, announcements);
    router.add("POST", QStringLiteral("/api/v2/announcements/<id>/mark_viewed/"), Access::SignedIn, markViewed);
    router.add("GET", QStringLiteral("/api/v1/products/<product>/content_packs/<pack>/versions/<version>/"), Access::Open, contentPack);
    router.add("GET", QStringLiteral("/config/<name>"), Access::Open, cloudConfiguration);
    router.add("GET", QStringLiteral("/files/firmware/<name>"), Access::Open, hostedFile);
    router.add("GET", QStringLiteral("/files/packs/<name>"), Access::Open, hostedFile);
}

}  // namespace kuldar
