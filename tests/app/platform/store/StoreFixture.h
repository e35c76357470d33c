/*
 * Shared ground for the object store tests: a few record classes, helpers that make records of
 * them, and a fixture that opens a store with those classes in a temporary folder. The helpers
 * return records that no store holds yet; a test adds them with addOrUpdate() inside a write. The
 * fixture installs a queue which the test runs by hand, so queued deliveries come when the test
 * asks for them. A test calls open() before it uses the store.
 */
#pragma once

#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/StoreError.h"
#include "app/platform/store/StoreRecord.h"
#include "link/platform/ManualQueue.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar::test {

using Kind = RecordPropertyKind;

// A note with a primary key, plain values of several types, a linked attachment and a list of tags.
class Note : public StoreRecord {
public:
    // The default argument lets a plain Note() carry its own class, while a caller can still pass
    // the class in.
    explicit Note(RecordClassPtr recordClass = storedClass()) : StoreRecord(std::move(recordClass)) {}
    // Declared once, on first use, and shared from then on, so all notes and configurations refer
    // to the same class object.
    static const RecordClassPtr& storedClass() {
        static const RecordClassPtr declared = RecordClass::declare<Note>(
            {"Note",
             {{"identifier", Kind::Value, true, {}, QMetaType::QString},
              {"title", Kind::Value, false, {}, QMetaType::QString},
              {"status", Kind::Value, false, {}, QMetaType::Int, 0},
              {"rank", Kind::Value, false, {}, QMetaType::Int},
              {"pinned", Kind::Value, false, {}, QMetaType::Bool, false},
              {"created", Kind::Value, false, {}, QMetaType::QDateTime},
              {"attachment", Kind::Link, false, "Attachment"},
              {"tags", Kind::List, false, "Tag"}}});
        return declared;
    }
    QString title() const { return value("title").toString(); }
};

inline const RecordClassPtr& attachmentClass() {
    static const RecordClassPtr declared = RecordClass::declare(
        {"Attachment", {{"path", Kind::Value, true, {}, QMetaType::QString}, {"size", Kind::Value, false, {}, QMetaType::LongLong}}});
    return declared;
}
// No primary key: rows are told apart by their hidden number.
inline const RecordClassPtr& tagClass() {
    static const RecordClassPtr declared = RecordClass::declare({"Tag", {{"name", Kind::Value, false, {}, QMetaType::QString}}});
    return declared;
}
// The same fields as a note, in a class of its own.
inline const RecordClassPtr& archivedNoteClass() {
    // Works on a copy of the note's schema, so the new name leaves the Note class as it is.
    static const RecordClassPtr declared = [] {
        RecordSchema schema = Note::storedClass()->schema;
        schema.className = "ArchivedNote";
        return RecordClass::declare(schema);
    }();
    return declared;
}

// An empty title is replaced, so note("a") is called "Note a"; a test that wants no title sets it
// afterwards. The status isn't set here and is left to the default of 0 in the schema.
inline std::shared_ptr<Note> note(const QString& identifier, const QString& title = {}, int rank = 0) {
    auto made = std::make_shared<Note>();
    made->setValue("identifier", identifier);
    made->setValue("title", title.isEmpty() ? "Note " + identifier : title);
    made->setValue("rank", rank);
    return made;
}

inline RecordPtr attachment(const QString& path, qint64 size = 1) {
    RecordPtr made = attachmentClass()->make(attachmentClass());
    made->setValue("path", path);
    made->setValue("size", size);
    return made;
}

inline RecordPtr tag(const QString& name) {
    RecordPtr made = tagClass()->make(tagClass());
    made->setValue("name", name);
    return made;
}

// A store in a temporary folder, on a main queue of our own.
class StoreTest : public ::testing::Test {
protected:
    // The members exist before this body runs, so the queue is ready to be installed, and it is in
    // place before any store opens.
    StoreTest() { MainQueue::install(&queue); }
    ~StoreTest() override {
        // The store goes while the queue is still installed. The queue is then taken out before it
        // is destroyed as a member, so no pointer to it stays behind.
        store.reset();
        MainQueue::install(nullptr);
    }

    QString path() const { return folder.filePath("notes.sqlite"); }
    StoreConfiguration configuration(int version = 1) const {
        return {path(), version, {Note::storedClass(), attachmentClass(), tagClass(), archivedNoteClass()}, {}};
    }
    ObjectStore& open() {
        // Closes the old store first. A bare assignment would open the new one while the old one
        // still had the same file open.
        store.reset();
        store = ObjectStore::open(configuration());
        return *store;
    }
    void reopen() { open(); }
    // The notes' identifiers in the results' order.
    static QStringList identifiers(const RecordResults& results) {
        QStringList found;
        for (qsizetype i = 0; i < results.count(); ++i) found.append(results.at(i)->value("identifier").toString());
        return found;
    }
    // Adds all names in one transaction, hence one commit for observers. Ranks start at 0 in every
    // call, so a note from a second call can share a rank with one from the first.
    void addNotes(const QStringList& names) {
        store->write([&] {
            int rank = 0;
            for (const QString& name : names) store->addOrUpdate(note(name, {}, rank++));
        });
    }

    // The order matters: members are destroyed from the last to the first, so the store closes
    // before its folder is removed and before the queue goes.
    ManualQueue queue;
    QTemporaryDir folder;
    std::unique_ptr<ObjectStore> store;
};

// Runs `statement` and expects Error of the object store with `code`.
#define EXPECT_STORE_ERROR(statement, errorCode)                                                 \
    do {                                                                                         \
        try {                                                                                    \
            statement;                                                                           \
            ADD_FAILURE() << "no error from " #statement;                                        \
        } catch (const ::kuldar::Error& error) {                                                 \
            EXPECT_EQ(error.domain(), ::kuldar::StoreError::domain) << error.message().toStdString(); \
            EXPECT_EQ(error.code(), int(errorCode)) << error.message().toStdString();            \
        }                                                                                        \
    } while (false)

}  // namespace kuldar::test
