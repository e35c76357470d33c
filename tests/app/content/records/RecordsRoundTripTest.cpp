/*
 * Checks that what is written to the store's file is what is read back after the file is closed
 * and opened again. A generic filler walks each class's schema and sets every property, following
 * links and lists into further records, and a matching comparer walks the same schema over both
 * copies. Since both are driven by the schema, a property added to a listed class is covered
 * without changing the test. Two further tests cover the values of untouched fields and the fields
 * that are left out of the schema.
 */
#include "app/foundation/util/StoreHelpers.h"
#include "tests/app/content/records/RecordsFixture.h"

#include <QTimeZone>

namespace kuldar::test {
namespace {

const QList<RecordClassPtr>& classes() {
    static const QList<RecordClassPtr> all{ContentModel::storedClass(),     ProgramModel::storedClass(),
                                           SampleProgramModel::storedClass(), LocalMediaInfoModel::storedClass(),
                                           ChallengeAnswerModel::storedClass(), RobotModelRecord::storedClass(),
                                           ProgramFileModel::storedClass()};
    return all;
}

// Gives null for a class that is not in classes(). filled() uses the result unchecked, so each
// class named by a link or list must be in that list too.
RecordClassPtr classNamed(const QString& name) {
    for (const RecordClassPtr& recordClass : classes())
        if (recordClass->schema.className == name) return recordClass;
    return nullptr;
}

// A value no other record of the test has, of the property's type.
QVariant distinctValue(const RecordProperty& property, int seed) {
    switch (property.valueType) {
    // Seed 5 gives 1005, which cannot be mistaken for the default of 0.
    case QMetaType::LongLong: return qlonglong(1000 + seed);
    // A boolean cannot be distinct, so it takes the value that differs from the default.
    case QMetaType::Bool: return true;
    // Steps of 1001 ms move both the seconds and the milliseconds: seed 3 gives 00:00:03.003, so a
    // store that dropped the milliseconds would be noticed.
    case QMetaType::QDateTime: return QDateTime(QDate(2021, 1, 1), QTime(0, 0), QTimeZone::utc()).addMSecs(seed * 1001);
    default: return QStringLiteral("%1-%2").arg(property.name).arg(seed);
    }
}

// A record of the class with every property set; links and lists hold records of their own.
RecordPtr filled(const RecordClassPtr& recordClass, int& seed) {
    // The seed is shared by reference through the whole recursion and rises before each property,
    // so nested records never reuse a number. The recursion ends only because the classes do not
    // link back to each other in a circle.
    RecordPtr record = recordClass->make(recordClass);
    for (const RecordProperty& property : recordClass->schema.properties) {
        ++seed;
        if (property.kind == RecordPropertyKind::Value) {
            record->setValue(property.name, distinctValue(property, seed));
        } else if (property.kind == RecordPropertyKind::Link) {
            record->setLink(property.name, filled(classNamed(property.objectClassName), seed));
        } else {
            // Two entries, filled with different seeds, let the comparison notice a lost entry or
            // a changed order.
            record->appendToList(property.name, filled(classNamed(property.objectClassName), seed));
            record->appendToList(property.name, filled(classNamed(property.objectClassName), seed));
        }
    }
    return record;
}

// Walks the written record's schema and descends into links and lists, extending the path so that
// a failure names the nested property. A failed ASSERT leaves only the current call, so the
// callers go on with their remaining properties.
void expectSame(const Record& read, const Record& written, const QString& path) {
    for (const RecordProperty& property : written.objectSchema().properties) {
        const QString at = path + "." + property.name;
        if (property.kind == RecordPropertyKind::Value) {
            EXPECT_EQ(read.value(property.name), written.value(property.name)) << at.toStdString();
        } else if (property.kind == RecordPropertyKind::Link) {
            const RecordPtr linked = read.link(property.name);
            ASSERT_TRUE(linked) << at.toStdString();
            expectSame(*linked, *written.link(property.name), at);
        } else {
            const QList<RecordPtr> listed = read.list(property.name);
            ASSERT_EQ(listed.size(), written.list(property.name).size()) << at.toStdString();
            for (qsizetype i = 0; i < listed.size(); ++i) expectSame(*listed[i], *written.list(property.name)[i], at);
        }
    }
}

using RecordsRoundTrip = RecordsTest;

TEST_F(RecordsRoundTrip, EveryFieldOfEveryClassComesBackFromTheFile) {
    int seed = 0;
    QList<std::pair<RecordPtr, QVariant>> written;
    for (const RecordClassPtr& recordClass : classes()) {
        RecordPtr record = filled(recordClass, seed);
        // The key is taken before the write. An invalid QVariant marks a class without a primary
        // key and selects the query by first field later on.
        const kuldar::RecordProperty* key = recordClass->schema.primaryKey();
        // The written record is held from now on, and goes with the store: compare with a copy.
        written.append({StoreHelpers::deepCopy(*record), key ? record->value(key->name) : QVariant()});
        store->write([&] { store->addOrUpdate(record); });
    }
    reopen();
    for (const auto& [record, key] : written) {
        const QString className = record->objectSchema().className;
        // A class without key is found by its first field, which no other record shares.
        const QString first = record->objectSchema().properties.first().name;
        // The query relies on distinctValue(): the first field's value occurs in one record only,
        // so the first match is the right one.
        const RecordPtr read = key.isValid() ? store->objectForPrimaryKey(className, key)
                                             : store->objects(className, first + " == %@", {record->value(first)}).at(0);
        ASSERT_TRUE(read) << className.toStdString();
        expectSame(*read, *record, className);
    }
}

TEST_F(RecordsRoundTrip, NewRecordsStartWithTextsNoneNumbersZeroAndBooleansNo) {
    auto program = std::make_shared<SampleProgramModel>();
    program->setLocalId("fresh");
    stored(program);
    reopen();
    const auto read = store->objectForPrimaryKey<SampleProgramModel>("fresh");
    ASSERT_TRUE(read);
    for (const kuldar::RecordProperty& property : read->objectSchema().properties) {
        // The primary key is skipped because the test set it to "fresh"; links and lists are
        // checked after the loop.
        if (property.kind != RecordPropertyKind::Value || property.isPrimaryKey) continue;
        const QVariant value = read->value(property.name);
        if (property.valueType == QMetaType::LongLong) EXPECT_EQ(value, qlonglong(0)) << property.name.toStdString();
        else if (property.valueType == QMetaType::Bool) EXPECT_EQ(value, false) << property.name.toStdString();
        else EXPECT_FALSE(value.isValid()) << property.name.toStdString();
    }
    EXPECT_FALSE(read->programFile());
    EXPECT_FALSE(read->localMedia());
    EXPECT_TRUE(read->robots().isEmpty());
}

TEST_F(RecordsRoundTrip, IgnoredFieldsAreNeverStored) {
    const QList<std::pair<RecordClassPtr, QStringList>> ignored{
        {ContentModel::storedClass(), ContentModel::ignoredProperties()},
        {ProgramModel::storedClass(), ContentModel::ignoredProperties()},
        {ChallengeAnswerModel::storedClass(), ChallengeAnswerModel::ignoredProperties()},
        {ProgramFileModel::storedClass(), ProgramFileModel::ignoredProperties()}};
    // Looks the names up in the schema itself, so a field that is both ignored and declared as
    // stored fails here even if no record is written.
    for (const auto& [recordClass, names] : ignored)
        for (const QString& name : names) EXPECT_FALSE(recordClass->schema.property(name)) << name.toStdString();

    // Images and playback time are ignored fields, while the address of the large image is
    // expected to outlive them: after reopening, images() is empty but fullImage() still gives the
    // address.
    auto program = ProgramModel::fromJson(json(R"({"id": "1", "images": [{"large": {"url": "https://l.invalid/1.png"}}]})"));
    program->setLocalId("with-images");
    program->setCurrentPlaybackTime(12);
    stored(program);
    EXPECT_EQ(program->images().size(), 1) << "kept in memory while the record object lives";
    reopen();
    const auto read = store->objectForPrimaryKey<ProgramModel>("with-images");
    EXPECT_TRUE(read->images().isEmpty());
    EXPECT_EQ(read->currentPlaybackTime(), 0);
    EXPECT_EQ(read->fullImage(), "https://l.invalid/1.png");
}

}  // namespace
}  // namespace kuldar::test
