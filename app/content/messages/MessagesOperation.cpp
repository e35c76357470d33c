#include "app/content/messages/MessagesOperation.h"

#include "app/content/messages/MessageReplies.h"
#include "app/content/service/ServerManager.h"

namespace kuldar {

MessagesOperation::MessagesOperation(ServerManager& server, QString url, std::optional<QVariantMap> params, bool forceLoad,
                                     MessageList messages)
    : server_(server), url_(std::move(url)), params_(std::move(params)), forceLoad_(forceLoad), messages_(std::move(messages)) {}

MessageList MessagesOperation::messagesFromReply(const QJsonValue& reply) {
    std::optional<MessageList> messages = MessageModel::arrayOfModelsFromJson(reply);
    if (!messages) throw Error(noMessagesErrorDomain, 0);
    return *messages;
}

void MessagesOperation::run() {
    auto self = std::static_pointer_cast<MessagesOperation>(shared_from_this());
    settleFromReply<MessageList>(server_, self, server_.getPath(url_, params_.value_or(QVariantMap())),
                                 [](ContentOperationOf<MessageList>& operation, const QJsonValue& reply) {
                                     operation.resolve(messagesFromReply(reply));
                                 });
}

}  // namespace kuldar
