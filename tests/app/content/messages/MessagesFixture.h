#pragma once

#include "app/content/messages/MessageManager.h"
#include "tests/app/content/service/ServiceFixture.h"

#include <QFile>
#include <QStringList>

#include <memory>

namespace kuldar::test {

// An announcements manager over the fake content service, whose fixtures hold the announcements;
// the guest's viewed list goes into the fixture's user defaults in a temporary folder. The slots
// record what they are called with.
class MessagesFixture : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        manager = std::make_unique<MessageManager>(*server, serviceAccounts, *config, defaults);
    }
    void TearDown() override {
        manager.reset();
        ServiceFixture::TearDown();
    }

    // Runs the network and the main queue until the manager's operations are done.
    void finishOperations() {
        spinUntil([&] {
            queue.runUntilIdle();
            return manager->messagesOperationQueue().operationCount() == 0;
        });
        // The manager's steps follow the operation's promise through the event loop.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
            queue.runUntilIdle();
        }
    }
    // Loads and waits for the end of the load.
    void load(bool newOnly) {
        manager->loadMessagesWithNewOnly(newOnly, true);
        finishOperations();
    }
    void recordLoads() {
        manager->setOnLoaded([this](const MessageList& messages) { loads.append(messages); });
    }
    void recordDeletes() {
        manager->setOnDeleted([this](const std::shared_ptr<MessageModel>& message) { deletes.append(message); });
    }

    static std::shared_ptr<MessageModel> messageWithId(const std::optional<QString>& id) {
        auto message = std::make_shared<MessageModel>();
        message->setId(id);
        message->setTitle(QStringLiteral("Hello"));
        return message;
    }
    static QStringList idsOf(const MessageList& messages) {
        QStringList ids;
        for (const auto& message : messages) ids.append(message->id().value_or(QStringLiteral("-")));
        return ids;
    }
    // The defaults file as it is on disk now.
    QByteArray defaultsOnDisk() const {
        QFile file(defaults.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<MessageManager> manager;
    QList<MessageList> loads;
    MessageList deletes;
};

}  // namespace kuldar::test
