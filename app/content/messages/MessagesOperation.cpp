/*
 * Sends a GET and turns its reply into the announcement list that the operation resolves with.
 */
#include "app/content/messages/MessagesOperation.h"

namespace kuldar {

MessagesOperation::MessagesOperation(ServerManager& server, QString url, std::optional<QVariantMap> params, bool forceLoad,
                                     MessageList messages)
    : MessagesRequestOperation(server, std::move(url), std::move(params)), forceLoad_(forceLoad), messages_(std::move(messages)) {}

MessageList MessagesOperation::messagesFromReply(const QJsonValue& reply) {
    std::optional<MessageList> messages = MessageModel::arrayOfModelsFromJson(reply);
    // No list at all becomes an error here, so the caller cannot mistake it for an empty list.
    if (!messages) throw Error(noMessagesErrorDomain, 0);
    return *messages;
}

void MessagesOperation::run() {
    settleFromReply(server().getPath(url(), params().value_or(QVariantMap())),
                    [](ContentOperationOf<MessageList>& operation, const QJsonValue& reply) {
                        // An error thrown while reading is caught in settleFromReply, which
                        // rejects and still completes the operation.
                        operation.resolve(messagesFromReply(reply));
                    });
}

}  // namespace kuldar
