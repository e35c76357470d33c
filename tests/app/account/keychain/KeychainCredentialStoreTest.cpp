#include "app/account/AccountManager.h"
#include "app/account/StudentModel.h"
#include "app/account/keychain/KeychainCredentialStore.h"
#include "app/platform/UserDefaults.h"
#include "tests/support/SecretServiceSession.h"
#include "tests/support/SpinUntil.h"

#include <QDirIterator>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kuldar;
using namespace kuldar::test;

namespace {

QStringList warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) warnings << message;
}

class KeychainCredentialStoreTest : public testing::Test {
protected:
    void SetUp() override {
        if (!SecretServiceSession::shared().isRunning()) GTEST_SKIP() << SecretServiceSession::shared().why().toStdString();
        // Each test its own entry, so that tests run in one process do not meet.
        service = QStringLiteral("AccountManagerTest-") +
                  QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    std::optional<QString> readBack(CredentialStore& store, const QString& account = QStringLiteral("cached_credentials")) {
        bool done = false;
        std::optional<QString> value;
        store.read(service, account, [&](const std::optional<QString>& read) {
            value = read;
            done = true;
        });
        spinUntil([&] { return done; });
        EXPECT_TRUE(done);
        return value;
    }

    QString service;
    QTemporaryDir folder;
};

// Jobs run in the order asked: a read sees the last write, a removal leaves nothing; another
// store (the next launch) reads what this one wrote.
TEST_F(KeychainCredentialStoreTest, JobsRunInTheOrderAsked) {
    KeychainCredentialStore store;
    EXPECT_EQ(readBack(store), std::nullopt);
    store.write(service, "cached_credentials", "first");
    store.write(service, "cached_credentials", "second");
    EXPECT_EQ(readBack(store), QString("second"));
    KeychainCredentialStore nextLaunch;
    EXPECT_EQ(readBack(nextLaunch), QString("second"));
    store.write(service, "cached_credentials", "third");
    store.remove(service, "cached_credentials");
    EXPECT_EQ(readBack(store), std::nullopt);
    store.remove(service, "cached_credentials");  // nothing there: no error
    EXPECT_EQ(readBack(store), std::nullopt);
}

// The account manager reads the entry once as it is made; until the keychain answers nobody is
// restored, and the start-up's automatic sign-in waits for credentialsRead(). Then the user of
// the cached file is back; a sign-out removes the entry.
TEST_F(KeychainCredentialStoreTest, ARestartRestoresTheUserFromTheKeychain) {
    auto store = std::make_shared<KeychainCredentialStore>();
    const UserCredentials stored{"kept-token", QDateTime(QDate(2040, 1, 2), QTime(3, 4, 5), QTimeZone::utc()),
                                 AccountManager::studentAccountType};
    store->write(AccountManager::credentialsService, AccountManager::credentialsAccount, stored.toJson());
    const CachedUserFile cached(folder.filePath("user"));
    cached.write(*StudentModel::fromJson(QJsonObject{{"id", 7}, {"name", "Ada"}, {"username", "ada"}, {"image_url", "x"},
                                                     {"grade", "5"}, {"first_name", "Ada"}, {"last_name", "L"},
                                                     {"is_adult", false}, {"class_name", "Robotics 5"}}),
                 true);

    UserDefaults defaults(folder.filePath("defaults.conf"));
    AccountManager accounts(defaults, store, folder.filePath("user"));
    QFuture<void> read = accounts.credentialsRead();
    EXPECT_FALSE(read.isFinished());
    EXPECT_FALSE(accounts.canAutoLogin());
    spinUntil([&] { return read.isFinished(); });
    ASSERT_TRUE(read.isFinished());
    EXPECT_EQ(accounts.credentials(), stored);
    EXPECT_TRUE(accounts.canAutoLogin());
    ASSERT_TRUE(accounts.isLoggedIn());
    EXPECT_EQ(accounts.currentUser()->displayName(), QString("ada"));
    EXPECT_EQ(accounts.currentClassName(), QString("Robotics 5"));

    accounts.logout();
    service = AccountManager::credentialsService;
    EXPECT_EQ(readBack(*store), std::nullopt);
}

// Without a Secret Service nothing is kept, and nothing is written anywhere in its place: the
// sign-in lives in memory for this run, and the store says so once, in the log and to the user.
// (Last: it stops the keyring and starts it again.)
TEST_F(KeychainCredentialStoreTest, WithoutASecretServiceTheSignInHoldsForThisRunOnly) {
    SecretServiceSession::shared().stopKeyring();
    warnings.clear();
    QStringList told;
    KeychainCredentialStore::setNoticePresenter([&](const QString& title, const QString& message) { told << title + ": " + message; });
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    auto store = std::make_shared<KeychainCredentialStore>();
    UserDefaults defaults(folder.filePath("defaults.conf"));
    AccountManager accounts(defaults, store, folder.filePath("user"));
    spinUntil([&] { return accounts.credentialsRead().isFinished(); });
    accounts.createCredentialsForUserType(AccountManager::studentAccountType, "secret-token-in-memory");
    accounts.cacheCredentials();
    accounts.cacheCredentials();
    const std::optional<QString> value = readBack(*store, AccountManager::credentialsAccount);
    qInstallMessageHandler(previous);

    EXPECT_EQ(value, std::nullopt);
    EXPECT_EQ(accounts.credentials()->authToken, "secret-token-in-memory");
    EXPECT_EQ(warnings.filter("keychain").size(), 1) << warnings.join('\n').toStdString();
    // The start's read found the keychain missing before anybody signed in, and says no more.
    EXPECT_EQ(warnings.filter("cannot be read").size(), 1) << warnings.join('\n').toStdString();
    KeychainCredentialStore::setNoticePresenter({});
    ASSERT_EQ(told.size(), 1) << "once, for two sign-ins";
    EXPECT_TRUE(told[0].contains("lasts only until Kuldar Quev quits")) << told[0].toStdString();
    EXPECT_FALSE(warnings.join('\n').contains("secret-token-in-memory"));
    for (const QString& root : {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), folder.path()}) {
        QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            EXPECT_FALSE(file.readAll().contains("secret-token-in-memory")) << file.fileName().toStdString();
        }
    }
    EXPECT_TRUE(SecretServiceSession::shared().startKeyring());
}

}  // namespace
