/*
 * Fetches announcements through queued operations, keeps the sorted result and reports to three
 * callback slots. A load builds its route, queues the operation and ends in either the success or
 * the failure callback. Marking one as seen takes one of two paths: a POST for a signed-in user,
 * or an id added to a JSON list in the user defaults. Both end in the same callback, the POST only
 * once it has succeeded.
 */
#include "app/content/messages/MessageManager.h"

#include "app/content/messages/MessagesMarkViewedOperation.h"
#include "app/content/messages/MessagesOperation.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/UserDefaults.h"
#include "link/platform/MainQueue.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/Macros.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace kuldar {

namespace {

// Has no leading slash because routeOf puts one after the root: root "R" gives "R/announcements/",
// and marking id "7" gives "R/announcements/7/mark_viewed/".
const QString announcementsPath = QStringLiteral("announcements/");

void logError(const Error& error) {
    Macros::DebugLog(QStringLiteral("Error loading messages: ") + error.domain() + QLatin1Char(' ') +
                     QString::number(error.code()) + QLatin1Char(' ') + error.message());
}

// The id as one segment of the route: an id from the service must not lead the signed-in user's
// request to another route.
std::optional<QString> pathSegmentOf(const QString& id) {
    // Percent-encoding leaves dots as they are, so "." and ".." would still act as path steps; an
    // empty id would leave an empty segment.
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String("..")) return std::nullopt;
    // A slash inside an id is encoded too: "a/b" becomes "a%2Fb" and stays one segment.
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

}  // namespace

MessageManager& MessageManager::shared() {
    static MessageManager manager(ServerManager::sharedInstance(), ContentAccountLayer::shared(),
                                  ConfigManager::sharedInstance(), UserDefaults::standard());
    return manager;
}

// Holds references, not copies, so all four services must outlive the manager.
MessageManager::MessageManager(ServerManager& server, ContentAccountLayer& accounts, ConfigManager& config, UserDefaults& defaults,
                               QObject* parent)
    : QObject(parent), server_(server), accounts_(accounts), config_(config), defaults_(defaults) {}

void MessageManager::loadMessagesWithNewOnly(bool newOnly, bool forceLoad) {
    const std::optional<QString> route = routeOf(announcementsPath);
    if (!route) {
        Macros::DebugLog(QStringLiteral("Error loading messages: no content service is configured"));
        // Later, as a failed request would: the caller has not finished setting up yet.
        QPointer<MessageManager> self(this);
        // The posted block holds only a weak pointer, so it does nothing if the manager is
        // destroyed before the main queue reaches it.
        MainQueue::shared().post([self] {
            if (self) self->loadFailed();
        });
        return;
    }
    const QVariantMap params{{QStringLiteral("new"), newOnly ? QStringLiteral("true") : QStringLiteral("false")}};
    auto operation = std::make_shared<MessagesOperation>(server_, *route, params, forceLoad, messages_);
    messagesOperationQueue_.addOperation(operation);
    Futures::handleToEnd(
        operation->promise(), this, [this](const MessageList& messages) { loaded(messages); },
        [this](const Error& error) {
            logError(error);
            loadFailed();
        });
}

// Called both for a missing service and for a failed request; messages_ keeps its earlier list in
// either case. The slot is copied first, so the callback may replace it while running.
void MessageManager::loadFailed() {
    if (const FailedBlock block = onLoadFailed_) block();
}

void MessageManager::loaded(const MessageList& messages) {
    // Replaces the whole list without merging, so of two overlapping loads the one that finishes
    // last decides what is kept.
    messages_ = sortedNewestFirst(messages);
    // A copy of both: the callback may set the slot again or reload.
    if (const LoadedBlock block = onLoaded_) block(MessageList(messages_));
}

void MessageManager::markAsViewedWithMessage(const std::shared_ptr<MessageModel>& message) {
    if (!message) return;
    if (accounts_.isLoggedIn())
        markViewedOnService(message);
    else
        markViewedOnDevice(message);
}

void MessageManager::markViewedOnDevice(const std::shared_ptr<MessageModel>& message) {
    // Returns before the callback, since without an id nothing could be recorded.
    if (!message->id()) return;
    // Stored before the callback runs, so a screen that asks hasMessageBeenViewed from inside it
    // already gets true. An id that was stored earlier still leads to the callback.
    rememberOnDevice(*message);
    deleted(message);
}

void MessageManager::rememberOnDevice(const MessageModel& message) {
    const std::optional<QString> id = message.id();
    if (!id) return;
    QStringList viewed = viewedMessageIds();
    // Keeps each id once and spares a write when nothing changes.
    if (viewed.contains(*id)) return;
    viewed.append(*id);
    // Rewrites the whole list: ["4","9"] plus "12" is stored as ["4","9","12"]. If the old text
    // could not be read, the list started empty and this replaces it with the new id alone.
    defaults_.setString(viewedMessagesKey, QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(viewed)).toJson(QJsonDocument::Compact)));
}

void MessageManager::markViewedOnService(const std::shared_ptr<MessageModel>& message) {
    // A missing id becomes an empty text, which pathSegmentOf refuses, so it ends in the same
    // log-and-return branch as a missing service.
    const std::optional<QString> segment = pathSegmentOf(message->id().value_or(QString()));
    const std::optional<QString> route =
        segment ? routeOf(announcementsPath + *segment + QStringLiteral("/mark_viewed/")) : std::nullopt;
    if (!route) {
        Macros::DebugLog(QStringLiteral("Error loading messages: cannot mark ") + message->description());
        return;
    }
    auto operation = std::make_shared<MessagesMarkViewedOperation>(server_, *route, std::nullopt);
    messagesOperationQueue_.addOperation(operation);
    // With the manager as context, Qt runs these continuations in its thread and skips them if it
    // is destroyed first. The captured pointer keeps the announcement alive until the reply. A
    // failure is only logged, so onDeleted is not called.
    operation->promise()
        .then(this, [this, message] { deleted(message); })
        .onFailed(this, [](const Error& error) { logError(error); });
}

// Only tells the callback: messages_ still holds the announcement afterwards.
void MessageManager::deleted(const std::shared_ptr<MessageModel>& message) {
    if (const DeletedBlock block = onDeleted_) block(message);
}

bool MessageManager::hasMessageBeenViewed(const QString& messageId) const { return viewedMessageIds().contains(messageId); }

// Stored as JSON text: the settings file cannot tell a one-element list from a plain text.
QStringList MessageManager::viewedMessageIds() const {
    const QJsonDocument stored = QJsonDocument::fromJson(defaults_.string(viewedMessagesKey).toUtf8());
    // Empty or malformed text parses to a null document, which is no array, so it counts as
    // nothing seen.
    if (!stored.isArray()) return {};
    QStringList ids;
    for (const QJsonValue& id : stored.array()) {
        // One element that is no text discards the whole list: ["4",7] reads as empty, not as "4".
        if (!id.isString()) return {};
        ids.append(id.toString());
    }
    return ids;
}

std::optional<QString> MessageManager::routeOf(const QString& path) const {
    const std::optional<QString> root = config_.serverAPIURLStringV2();
    if (!root || root->isEmpty()) return std::nullopt;
    return *root + QLatin1Char('/') + path;
}

MessageList MessageManager::sortedNewestFirst(MessageList messages) {
    std::stable_sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) {
        const std::optional<QDateTime> first = a->date(), second = b->date();
        // With a date missing, the first goes ahead only if it alone has one. Two undated entries
        // compare as equal, which the sort's ordering rules require and which lets the stable sort
        // keep their order: A (none), 3 May, B (none), 5 May becomes 5 May, 3 May, A, B.
        if (!first || !second) return first.has_value() && !second.has_value();
        return *first > *second;
    });
    return messages;
}

}  // namespace kuldar
