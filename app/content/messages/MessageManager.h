#pragma once

#include "app/content/records/MessageModel.h"
#include "app/platform/OperationQueue.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class ConfigManager;
class ContentAccountLayer;
class ServerManager;
class UserDefaults;

// The one place that fetches the content service's announcements, keeps the current list (newest
// first) and records which ones a user has seen: the service keeps that for a signed-in user; for
// a guest the ids go into the user default "messages", which only grows and outlives sign-ins.
// The manager never merges the two: screens ask hasMessageBeenViewed themselves.
//
// onLoaded and onDeleted are single slots shared by every screen: whichever was set last when an
// operation completes is called, and onLoaded gets the manager's whole current list. The records
// are shared, so a change a screen makes to one is seen by every holder.
//
// Main thread only. The requests run on the manager's own queue, without a limit; a failed load
// or mark changes nothing (errors go to the debug log); a failed load calls onLoadFailed, so that
// a screen waiting for the list can stop waiting.
class MessageManager : public QObject {
    Q_OBJECT
public:
    using LoadedBlock = std::function<void(const MessageList& messages)>;
    using DeletedBlock = std::function<void(const std::shared_ptr<MessageModel>& message)>;
    using FailedBlock = std::function<void()>;

    // The user default holding the ids a guest has seen (JSON text of an array of texts).
    static inline const QString viewedMessagesKey = QStringLiteral("messages");

    // The one manager, over the shared client, accounts, configuration and the standard user
    // defaults; made on first use.
    static MessageManager& shared();

    MessageManager(ServerManager& server, ContentAccountLayer& accounts, ConfigManager& config, UserDefaults& defaults,
                   QObject* parent = nullptr);

    // Loads the announcements ("new" "true": only those the user has not seen); on success they
    // replace `messages`, newest first (those without a date last), and onLoaded is called; on
    // failure (no service configured included) onLoadFailed is, on a later turn.
    void loadMessagesWithNewOnly(bool newOnly, bool forceLoad);
    // Records that the announcement was seen, on the service for a signed-in user, else in the
    // user defaults (at once, and onDeleted is called before this returns). A guest's
    // announcement without id changes nothing.
    void markAsViewedWithMessage(const std::shared_ptr<MessageModel>& message);
    // Whether a guest has seen the announcement (the ids in the user defaults).
    bool hasMessageBeenViewed(const QString& messageId) const;
    // Adds the announcement's id to those the user defaults keep, whoever is signed in: the main
    // screens show an announcement on this device once. Nothing for one without id; no callback.
    void rememberOnDevice(const MessageModel& message);

    const MessageList& messages() const { return messages_; }
    void setMessages(MessageList messages) { messages_ = std::move(messages); }
    const LoadedBlock& onLoaded() const { return onLoaded_; }
    void setOnLoaded(LoadedBlock onLoaded) { onLoaded_ = std::move(onLoaded); }
    const FailedBlock& onLoadFailed() const { return onLoadFailed_; }
    void setOnLoadFailed(FailedBlock onLoadFailed) { onLoadFailed_ = std::move(onLoadFailed); }
    const DeletedBlock& onDeleted() const { return onDeleted_; }
    void setOnDeleted(DeletedBlock onDeleted) { onDeleted_ = std::move(onDeleted); }

    OperationQueue& messagesOperationQueue() { return messagesOperationQueue_; }

    // Newest first; announcements without a date after all dated ones, in the order they came.
    static MessageList sortedNewestFirst(MessageList messages);

private:
    // The version-2 route under the configured service, or none without one.
    std::optional<QString> routeOf(const QString& path) const;
    void markViewedOnService(const std::shared_ptr<MessageModel>& message);
    void markViewedOnDevice(const std::shared_ptr<MessageModel>& message);
    QStringList viewedMessageIds() const;
    void loaded(const MessageList& messages);
    void loadFailed();
    void deleted(const std::shared_ptr<MessageModel>& message);

    ServerManager& server_;
    ContentAccountLayer& accounts_;
    ConfigManager& config_;
    UserDefaults& defaults_;
    LoadedBlock onLoaded_;
    FailedBlock onLoadFailed_;
    DeletedBlock onDeleted_;
    MessageList messages_;
    OperationQueue messagesOperationQueue_;
};

}  // namespace kuldar
