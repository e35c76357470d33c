#include "tests/app/platform/store/StoreFixture.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

// Walking results reads rows in batches, with what they link and list; what the records answer
// must be exactly what reading them one by one gives, before and after changes.
class StoreReadAheadTest : public StoreTest {
protected:
    // `count` notes, each with an attachment, two of three shared tags, the first also in
    // `held` before the walk.
    void addLinkedNotes(int count) {
        store->write([&] {
            QList<RecordPtr> tags;
            for (const char* name : {"red", "green", "blue"}) tags.append(store->addOrUpdate(tag(name)));
            for (int i = 0; i < count; ++i) {
                auto made = note(QString::number(i), {}, i);
                made->setLink("attachment", attachment(QStringLiteral("file-%1").arg(i), i));
                made->setList("tags", {tags[i % 3], tags[(i + 1) % 3]});
                store->addOrUpdate(made);
            }
        });
    }
    static QStringList tagNames(const RecordPtr& record) {
        QStringList names;
        for (const RecordPtr& listed : record->list("tags")) names.append(listed->value("name").toString());
        return names;
    }
};

TEST_F(StoreReadAheadTest, RecordsReadInBatchesAnswerWhatTheStoreHolds) {
    open();
    addLinkedNotes(150);
    const RecordPtr heldBefore = store->objectForPrimaryKey("Note", "70");
    const StoreResults notes = store->objects("Note").sorted({{"rank"}});
    ASSERT_EQ(notes.count(), 150);
    const QStringList palette = {"red", "green", "blue"};
    for (qsizetype i = 0; i < notes.count(); ++i) {
        const RecordPtr record = notes.at(i);
        SCOPED_TRACE(i);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->value("identifier").toString(), QString::number(i));
        EXPECT_EQ(record->link("attachment")->value("path").toString(), QStringLiteral("file-%1").arg(i));
        EXPECT_EQ(tagNames(record), QStringList({palette[i % 3], palette[(i + 1) % 3]}));
    }
    EXPECT_EQ(notes.at(70), heldBefore) << "one record object per row";
    EXPECT_EQ(notes.at(3)->list("tags").first(), notes.at(0)->list("tags").first());

    // Changes after the walk: values, lists, links and deletions are seen through the records read ahead.
    const RecordPtr first = notes.at(0);
    const RecordPtr second = notes.at(1);
    store->write([&] {
        first->setValue("title", "Changed");
        first->appendToList("tags", store->objects("Tag").at(2));
        second->setLink("attachment", nullptr);
        store->deleteObject(store->objects("Tag").at(1));
    });
    EXPECT_EQ(notes.at(0)->value("title").toString(), "Changed");
    EXPECT_EQ(tagNames(notes.at(0)), QStringList({"red", "blue"}));
    EXPECT_EQ(notes.at(1)->link("attachment"), nullptr);
    EXPECT_EQ(tagNames(notes.at(1)), QStringList{"blue"});

    reopen();
    const StoreResults again = store->objects("Note").sorted({{"rank"}});
    EXPECT_EQ(again.at(0)->value("title").toString(), "Changed");
    EXPECT_EQ(tagNames(again.at(0)), QStringList({"red", "blue"}));
    EXPECT_EQ(tagNames(again.at(149)), QStringList({"blue", "red"}));
}

TEST_F(StoreReadAheadTest, ACancelledTransactionLeavesRecordsReadAheadAsStored) {
    open();
    addLinkedNotes(3);
    const StoreResults notes = store->objects("Note").sorted({{"rank"}});
    const RecordPtr first = notes.at(0);
    store->beginWrite();
    std::static_pointer_cast<StoreRecord>(first)->setList("tags", {});
    first->setValue("title", "Not kept");
    store->cancelWrite();
    EXPECT_EQ(first->value("title").toString(), "Note 0");
    EXPECT_EQ(tagNames(first), QStringList({"red", "green"}));
}

}  // namespace
