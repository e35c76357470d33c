#pragma once

#include "app/account/AccountManager.h"
#include "app/account/InstructorModel.h"
#include "app/account/StudentModel.h"
#include "app/account/ServerAccountRequests.h"
#include "tests/app/content/service/ServiceFixture.h"
#include "tests/support/content/FakeAccounts.h"

#include <QFile>
#include <QJsonObject>

namespace kuldar::test {

// The account manager of the service fixture signing in against the fake content service's
// account routes, its records kept in the fixture's folder; counts the sign-in notifications.
class AccountFixture : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        requests = std::make_unique<ServerAccountRequests>(*server, *config);
        accounts.setRequests(requests.get());
        NotificationCenter::defaultCenter().addObserver(LoginChangedNotification, &observer, [this](const Notification&) { ++loginChanges; });
        NotificationCenter::defaultCenter().addObserver(DeletedAccountNotification, &observer, [this](const Notification&) { ++deletions; });
    }
    void TearDown() override {
        accounts.setRequests(nullptr);
        ServiceFixture::TearDown();
    }

    // Signs in with the seeded password of `email`; answers the user-changed flag.
    bool signInAs(const QString& email) {
        return valueOf(accounts.loginWithUsername(email, fakeAccounts.account(email).password));
    }
    // Lets the work the sign-in did not wait for (the refresh, the class list) settle.
    void settleBackground() {
        for (int turn = 0; turn < 20; ++turn) {
            QCoreApplication::processEvents();
            queue.runUntilIdle();
        }
    }
    const UserModel* user() const { return dynamic_cast<const UserModel*>(accounts.currentUser()); }
    std::optional<QString> storedEntry() const {
        return credentialStore->entry(AccountManager::credentialsService, AccountManager::credentialsAccount);
    }
    // The token the last request carried.
    std::optional<QByteArray> lastToken() const { return service.requests().last().header("Authorization"); }

    FakeAccounts fakeAccounts{service};
    std::unique_ptr<ServerAccountRequests> requests;
    int loginChanges = 0;
    int deletions = 0;
};

}  // namespace kuldar::test
