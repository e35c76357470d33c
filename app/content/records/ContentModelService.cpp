// What a content item asks of the content service: its details and the user's like.
#include "app/content/records/ContentModel.h"

#include "app/content/records/ContentRequests.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"

#include <QUrl>

namespace kuldar {

namespace {

constexpr int notFound = 404;

// An identifier is one segment of the address, whatever it holds.
QString segment(const std::optional<QString>& identifier) {
    // A slash is encoded as well, so "a/b" becomes "a%2Fb" and cannot add a path level.
    return QString::fromLatin1(QUrl::toPercentEncoding(identifier.value_or(QString())));
}

// The status may be the error's code or sit in its user info; a missing entry reads as 0 and so
// does not match.
bool isNotFound(const Error& error) {
    return error.code() == notFound || error.userInfo().value(QStringLiteral("status")).toInt() == notFound;
}

Error notPublicError() {
    return Error(QStringLiteral("ContentModel"), -1, localized(QStringLiteral("This program is not public and is only accessible to the author.")));
}

ContentModelPtr decodeDetails(const QJsonValue& reply) {
    if (reply.toObject().value(QStringLiteral("program")).isNull()) return ContentModel::fromJson(reply);
    std::shared_ptr<ProgramModel> program = ProgramModel::fromJson(reply);
    program->setContentType(ProgramModel::ContentTypeDetails);
    return program;
}

// The count moves relative to its present value, with no look at the old flag: passing true twice
// turns 12 into 14. Callers pass a state that differs from the current one.
void applyLike(ContentModel& content, bool liked) {
    content.setFavorited(liked);
    content.setFavoriteCount(content.favoriteCount() + (liked ? 1 : -1));
}

}  // namespace

QFuture<ContentModelPtr> ContentModel::loadContentDetailsForId(const QString& identifier) {
    ContentRequests* requests = ContentRequests::shared();
    if (!requests) return Futures::failed<ContentModelPtr>(ContentRequests::notInstalledError());
    // Only a "not found" answer is reworded as not public; other errors pass on as they are. A
    // failure skips the decoding step.
    return Futures::recover(requests->get(QStringLiteral("remixes/") + segment(identifier) + QLatin1Char('/')),
                            [](const Error& error) -> QJsonValue { throw isNotFound(error) ? notPublicError() : error; })
        .then([](const QJsonValue& reply) { return decodeDetails(reply); });
}

QFuture<ContentModelPtr> ContentModel::loadContentDetails() {
    // Holding a shared pointer keeps the item alive until the reply comes. The item must already
    // be owned by a shared_ptr, or this throws.
    std::shared_ptr<ContentModel> self = shared_from_this();
    return loadContentDetailsForId(identifier().value_or(QString())).then([self](const ContentModelPtr& loaded) {
        const auto copy = [&] { self->setDisplayName(loaded->displayName()); };
        // The store is asked for when the reply arrives, since a stored record is changed inside a
        // write.
        if (ObjectStore* store = self->store())
            StoreWrites::inWrite(*store, copy);
        else
            copy();
        return self;
    });
}

QFuture<QJsonValue> ContentModel::favoriteContent() {
    std::shared_ptr<ContentModel> self = shared_from_this();
    // Read before the flip below, because it picks both the request and the state to return to.
    const bool wasLiked = favorited();
    ContentRequests* requests = ContentRequests::shared();
    if (!requests) return Futures::failed<QJsonValue>(ContentRequests::notInstalledError());
    const QString path = QStringLiteral("favorite/remixes/") + segment(identifier()) + QLatin1Char('/');
    // Done only after the check for installed requests, so without them nothing changes.
    updateFavouriteStatus(!wasLiked);
    QFuture<QJsonValue> sent = wasLiked ? requests->remove(path) : requests->post(path);
    return Futures::recover(sent, [self, wasLiked](const Error& error) -> QJsonValue {
        // Undoes the flip by the opposite step: a count of 12 went to 13 and comes back to 12.
        self->updateFavouriteStatus(wasLiked);
        throw error;
    });
}

void ContentModel::updateFavouriteStatus(bool liked) {
    if (ObjectStore* own = store()) {
        StoreWrites::inWrite(*own, [&] { applyLike(*this, liked); });
        return;
    }
    // This item is not stored, but a stored program may share its localId; that copy is updated
    // too so the two agree.
    ObjectStore* store = ObjectStore::defaultStore();
    if (store && localId())
        if (auto stored = store->objectForPrimaryKey<ProgramModel>(*localId())) StoreWrites::inWrite(*store, [&] { applyLike(*stored, liked); });
    applyLike(*this, liked);
}

}  // namespace kuldar
