/*
 * Gives record tests a fresh object store for each test, plus two macros that check thrown errors.
 * GoogleTest constructs the fixture, which installs the queue, then SetUp() opens the store file
 * in the temporary folder and makes it the default store. Tests write through store or stored(),
 * call reopen() to drop what is in memory, and read back from the same file. The default store and
 * the main queue are process-wide, so the destructor clears both before the members they point to
 * go away.
 */
#pragma once

#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/ContentModel.h"
#include "app/content/records/LocalMediaInfoModel.h"
#include "app/content/records/ProgramFileModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/content/records/SampleProgramModel.h"
#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/StoreError.h"
#include "link/platform/ManualQueue.h"

#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar::test {

// Record classes in a store in a temporary folder, made the default store, on a main queue of
// the test's own: the content records' classes, or the suite's own storedClasses().
class RecordsTest : public ::testing::Test {
protected:
    RecordsTest() { MainQueue::install(&queue); }
    ~RecordsTest() override {
        // The default pointer is cleared before the store it points to is destroyed, and the queue
        // is uninstalled last, so it is still in place while the store closes.
        ObjectStore::setDefaultStore(nullptr);
        store.reset();
        MainQueue::install(nullptr);
    }
    void SetUp() override { open(); }

    // A suite overrides this to store other classes. It is called from SetUp() through open(), not
    // from the constructor, where a virtual call would not reach the override.
    virtual QList<RecordClassPtr> storedClasses() const {
        return {ChallengeAnswerModel::storedClass(), ContentModel::storedClass(),     ProgramModel::storedClass(),
                RobotModelRecord::storedClass(),     ProgramFileModel::storedClass(), SampleProgramModel::storedClass(),
                LocalMediaInfoModel::storedClass()};
    }

    void open() {
        ObjectStore::setDefaultStore(nullptr);
        // The old store has to be closed first: assigning the new one directly would open the file
        // a second time while the first store still had it open.
        store.reset();
        store = ObjectStore::open({folder.filePath("records.sqlite"), 1, storedClasses(), {}});
        ObjectStore::setDefaultStore(store.get());
    }
    // Closes the store and opens the file again: every record is read from disk.
    void reopen() { open(); }

    template <class T>
    std::shared_ptr<T> stored(const std::shared_ptr<T>& record) {
        // Holds the object addOrUpdate() returns, which need not be the one passed in. It is null
        // if that object is not a T.
        std::shared_ptr<T> held;
        store->write([&] { held = std::dynamic_pointer_cast<T>(store->addOrUpdate(record)); });
        return held;
    }

    // Text that is not valid JSON, or whose root is not an object, gives an empty object instead
    // of a failure.
    static QJsonValue json(const char* text) { return QJsonDocument::fromJson(text).object(); }

    ManualQueue queue;
    QTemporaryDir folder;
    std::unique_ptr<ObjectStore> store;
};

// Runs `statement` and expects Error of `domain`.
#define EXPECT_ERROR_DOMAIN(statement, errorDomain)                                     \
    do {                                                                                \
        try {                                                                           \
            statement;                                                                  \
            ADD_FAILURE() << "no error from " #statement;                               \
        } catch (const ::kuldar::Error& error) {                                        \
            EXPECT_EQ(error.domain(), errorDomain) << error.message().toStdString();    \
        }                                                                               \
    } while (false)

// Runs `statement` and expects the object store's Error with `errorCode`.
#define EXPECT_STORE_ERROR_CODE(statement, errorCode)                                   \
    do {                                                                                \
        try {                                                                           \
            statement;                                                                  \
            ADD_FAILURE() << "no error from " #statement;                               \
        } catch (const ::kuldar::Error& error) {                                        \
            EXPECT_EQ(error.domain(), ::kuldar::StoreError::domain);                    \
            EXPECT_EQ(error.code(), int(errorCode)) << error.message().toStdString();   \
        }                                                                               \
    } while (false)

}  // namespace kuldar::test
