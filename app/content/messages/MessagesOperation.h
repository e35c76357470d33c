#pragma once

#include "app/content/messages/MessagesRequestOperation.h"
#include "app/content/records/MessageModel.h"

namespace kuldar {

// Reads the announcements: GET `url` with `params` in the query; the reply must be an array of
// announcement objects. A reply that is no array fails with domain "no messages", code 0; an
// element that is no object with the mapper's error; a failed request with the service error.
// The result does not depend on `forceLoad` or on the caller's list, which are kept as given.
class MessagesOperation : public MessagesRequestOperation<MessageList> {
public:
    static inline const QString noMessagesErrorDomain = QStringLiteral("no messages");

    MessagesOperation(ServerManager& server, QString url, std::optional<QVariantMap> params, bool forceLoad,
                      MessageList messages);

    bool forceLoad() const { return forceLoad_; }
    const MessageList& messages() const { return messages_; }

    // The reply as announcements; throws the mapper's error or the "no messages" error.
    static MessageList messagesFromReply(const QJsonValue& reply);

protected:
    void run() override;

private:
    bool forceLoad_;
    MessageList messages_;
};

}  // namespace kuldar
