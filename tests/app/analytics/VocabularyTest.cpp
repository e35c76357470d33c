/*
 * Checks the analytics vocabulary from the JSON resource up to the accessors. AnalyticsResource
 * finds and loads the file, Analytics::fromDictionary maps it to tables of optional words, and
 * SharedVocabulary keeps one result for later readers. The tests take these stages in turn and
 * then the static accessors, which read a vocabulary shared by the whole process. Tests that set
 * that vocabulary clear it afterwards, and those that need its very first load run in a child
 * process.
 */
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsResource.h"
#include "app/analytics/SharedVocabulary.h"
#include "app/platform/Error.h"
#include "app/platform/Resources.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace kuldar;

namespace {

// The path is joined at compile time from the macro's string literal, so the resource is read from
// the source folder and not from an installed bundle.
const QString shippedResource = QStringLiteral(KQ_SOURCE_RESOURCES "/trov-resources.bundle/analytics-clients.json");

// What one word table should look like: its key in the resource, the function that lists its
// fields, the number of fields, and the first and last of them.
struct TableCase {
    const char* key;
    const QStringList& (*fieldNames)();
    qsizetype count;
    const char* first;
    const char* last;
};

// These counts and end names are written by hand. Adding or removing a word means changing the
// table's fields, the shipped JSON and the count here together, or the first test fails.
const TableCase tables[] = {
    {"pageName", &PageName::fieldNames, 82, "about", "writeComment"},
    {"eventName", &EventName::fieldNames, 104, "activityCanceled", "multipleChoiceAssessment"},
    {"propertyKey", &PropertyKey::fieldNames, 38, "activityId", "status"},
    {"propertyValue", &PropertyValue::fieldNames, 68, "activity", "link"},
    {"errorType", &ErrorType::fieldNames, 4, "invalidModelNumber", "sensorDbShrink"},
};

// Looks a word up by table name. A name that matches none of the four comparisons is taken as
// errorType, and the chosen table must be present, because it is dereferenced without a check.
std::optional<QString> wordIn(const Analytics& vocabulary, const QString& table, const QString& field) {
    if (table == "pageName") return vocabulary.pageName->word(field);
    if (table == "eventName") return vocabulary.eventName->word(field);
    if (table == "propertyKey") return vocabulary.propertyKey->word(field);
    if (table == "propertyValue") return vocabulary.propertyValue->word(field);
    return vocabulary.errorType->word(field);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // In a helper, ASSERT_TRUE returns from the helper alone; the calling test carries on with the
    // failure recorded. The bytes are flushed when the QFile is destroyed at the end.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

TEST(AnalyticsVocabulary, TablesHaveTheirWordsInOrderAndTheShippedResourceSpellsEveryOne) {
    const std::optional<QVariantMap> resource = AnalyticsResource::load(shippedResource);
    ASSERT_TRUE(resource);
    const Analytics vocabulary = Analytics::fromDictionary(*resource);
    for (const TableCase& table : tables) {
        SCOPED_TRACE(table.key);
        const QStringList& names = table.fieldNames();
        EXPECT_EQ(names.size(), table.count);
        EXPECT_EQ(names.first(), table.first);
        EXPECT_EQ(names.last(), table.last);
        // A set drops duplicates, so equal sizes mean that no field is listed twice.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
        // Every word has a text, and the resource has no key that is not a word (a misspelt one).
        const QStringList keys = resource->value(table.key).toMap().keys();
        // Compared as sets because the map's keys come sorted, while the fields have their own
        // order. Equality works both ways: a field without a text fails, and so does a key in the
        // file that matches no field.
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), QSet<QString>(names.begin(), names.end()));
        for (const QString& field : names) {
            const std::optional<QString> word = wordIn(vocabulary, table.key, field);
            EXPECT_TRUE(word && !word->isEmpty()) << qPrintable(field);
        }
    }
    // The word "virtual" is kept in a member of another name, under its own key.
    EXPECT_TRUE(PropertyValue::fieldNames().contains("virtual"));
    // "virtual" is a C++ keyword, so the member needs the underscore while the lookup by name uses
    // the key as the file spells it.
    EXPECT_EQ(vocabulary.propertyValue->virtual_, vocabulary.propertyValue->word("virtual"));
}

TEST(AnalyticsVocabulary, MappingKeepsTextsExactlyAndLeavesMissingWordsAbsent) {
    // Mixes the tolerated oddities: surrounding spaces, a null value, a key that is not a word,
    // and an unknown table that is not even an object. None of them makes the mapping throw.
    const Analytics vocabulary = Analytics::fromDictionary({
        {"pageName", QVariantMap{{"driving", "  Driving Screen "}, {"viewed", QVariant::fromValue(nullptr)}, {"notAWord", "x"}}},
        {"propertyValue", QVariantMap{{"virtual", "Virtual"}}},
        {"somethingElse", 12},
    });
    ASSERT_TRUE(vocabulary.pageName);
    EXPECT_EQ(vocabulary.pageName->driving, "  Driving Screen ");
    // A null text counts as absent, the same as the word "about", which is not in the dictionary
    // at all.
    EXPECT_FALSE(vocabulary.pageName->viewed);
    EXPECT_FALSE(vocabulary.pageName->about);
    EXPECT_FALSE(vocabulary.pageName->word("notAWord"));
    EXPECT_EQ(vocabulary.propertyValue->virtual_, "Virtual");
    // A table missing from the dictionary is itself absent, unlike a table that is there but lacks
    // some words.
    EXPECT_FALSE(vocabulary.eventName);
    EXPECT_FALSE(vocabulary.errorType);
}

TEST(AnalyticsVocabulary, MappingFailsOnAWordThatIsNotATextOrATableThatIsNotAnObject) {
    // Wrong types are refused where missing entries are not: a number in place of a text, then a
    // list and a text in place of a table.
    EXPECT_THROW(Analytics::fromDictionary({{"eventName", QVariantMap{{"error", 5}}}}), Error);
    EXPECT_THROW(Analytics::fromDictionary({{"eventName", QVariantList{"error"}}}), Error);
    EXPECT_THROW(Analytics::fromDictionary({{"errorType", "programError"}}), Error);
}

TEST(AnalyticsVocabulary, ResourceIsFoundOnlyInTheBundleOfTheResourcesFolder) {
    QTemporaryDir resources;
    Resources::use(resources.path());
    // The path is empty until the file itself exists. An empty resources folder is not enough, and
    // neither is the bundle folder without the file in it.
    EXPECT_EQ(AnalyticsResource::path(), "");
    ASSERT_TRUE(QDir(resources.path()).mkdir("trov-resources.bundle"));
    EXPECT_EQ(AnalyticsResource::path(), "");
    const QString file = resources.path() + "/trov-resources.bundle/analytics-clients.json";
    writeFile(file, "{}");
    EXPECT_EQ(AnalyticsResource::path(), file);
}

TEST(AnalyticsVocabulary, LoaderGivesNothingForEveryKindOfBadFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("analytics-clients.json");
    const struct {
        const char* name;
        std::optional<QByteArray> contents;  // none: no file at all
    } cases[] = {
        {"missing file", std::nullopt},
        {"not JSON", QByteArray("pageName: about")},
        {"cut short", QByteArray(R"({"pageName": {"about": "about")")},
        {"top-level array", QByteArray(R"([{"pageName": {}}])")},
        {"top-level text", QByteArray(R"("pageName")")},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        // Clears what the previous case wrote, so that "missing file" and later cases start from
        // nothing.
        QFile::remove(path);
        if (bad.contents) writeFile(path, *bad.contents);
        EXPECT_FALSE(AnalyticsResource::load(path));
    }
    EXPECT_FALSE(AnalyticsResource::load(""));
    EXPECT_FALSE(AnalyticsResource::load(folder.path()));  // a folder, not a file
    // The same path with a sound file loads, which shows that the refusals above came from the
    // contents and not from the place.
    writeFile(path, R"({"pageName": {"about": "About"}})");
    EXPECT_EQ(AnalyticsResource::load(path)->value("pageName").toMap().value("about"), "About");
}

TEST(AnalyticsVocabulary, LoadsOnceForConcurrentFirstReadersAndKeepsTheSameTables) {
    // Atomic because the loader may run on whichever of the reader threads comes first.
    std::atomic<int> loads = 0;
    SharedVocabulary shared([&]() -> std::optional<QVariantMap> {
        ++loads;
        return QVariantMap{{"pageName", QVariantMap{{"about", "About"}}}};
    });
    // All eight slots exist before the threads start, so each thread writes to its own element and
    // the references it holds stay valid.
    std::vector<std::shared_ptr<const Analytics>> seen(8);
    std::vector<std::thread> readers;
    for (auto& result : seen) readers.emplace_back([&shared, &result] { result = shared.get(); });
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(loads, 1);
    ASSERT_TRUE(seen.front());
    // Compares pointers, not contents: the readers must share one object, not equal copies.
    for (const auto& vocabulary : seen) EXPECT_EQ(vocabulary, seen.front());
    EXPECT_EQ(shared.get()->pageName, seen.front()->pageName);
    EXPECT_EQ(loads, 1);
}

TEST(AnalyticsVocabulary, FailedLoadStaysAbsentForGoodAndSetVocabularyIsNeverReplacedByALoad) {
    int loads = 0;
    SharedVocabulary failing([&]() -> std::optional<QVariantMap> {
        ++loads;
        // The second call would succeed with an empty dictionary, so a retry would make the next
        // get() return a vocabulary. It stays absent and the count stays at 1.
        return loads == 1 ? std::nullopt : std::optional<QVariantMap>(QVariantMap{});
    });
    EXPECT_FALSE(failing.get());
    EXPECT_FALSE(failing.get());
    EXPECT_EQ(loads, 1);

    // This load succeeds, but the mapping throws because a table is the number 3. get() turns that
    // into an absent vocabulary and does not pass the error on.
    SharedVocabulary unmappable([] { return std::optional<QVariantMap>(QVariantMap{{"pageName", 3}}); });
    EXPECT_FALSE(unmappable.get());

    SharedVocabulary preset([&]() -> std::optional<QVariantMap> {
        ++loads;
        return QVariantMap{};
    });
    const auto vocabulary = test::testVocabulary();
    preset.set(vocabulary);
    EXPECT_EQ(preset.get(), vocabulary);
    // Still 1 from the failing loader above, as both lambdas share the counter: the preset
    // vocabulary was returned without a load.
    EXPECT_EQ(loads, 1);
}

// A test puts back what it found: the state is read without a load, and a vocabulary not yet
// loaded, put back, is loaded by the next read.
TEST(AnalyticsVocabulary, ItsStateIsReadWithoutLoadingAndPutBackAsFound) {
    int loads = 0;
    SharedVocabulary shared([&]() -> std::optional<QVariantMap> {
        ++loads;
        return QVariantMap{{"pageName", QVariantMap{{"about", "About"}}}};
    });
    const SharedVocabulary::State found = shared.state();
    // settled tells "not read yet" from "read and found absent"; the vocabulary pointer is null in
    // both cases.
    EXPECT_FALSE(found.settled);
    EXPECT_FALSE(found.vocabulary);
    const auto vocabulary = test::testVocabulary();
    shared.set(vocabulary);
    const SharedVocabulary::State set = shared.state();
    EXPECT_TRUE(set.settled);
    EXPECT_EQ(set.vocabulary, vocabulary);
    EXPECT_EQ(loads, 0);

    // Puts back the unsettled state, so the vocabulary set in between is forgotten and the next
    // get() runs the loader, taking the count from 0 to 1.
    shared.restore(found);
    const auto loaded = shared.get();
    EXPECT_EQ(loads, 1);
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded, vocabulary);
    // Restoring a settled state brings back its vocabulary, and the count stays at 1.
    shared.restore(set);
    EXPECT_EQ(shared.get(), vocabulary);
    EXPECT_EQ(loads, 1);
}

TEST(AnalyticsVocabulary, WithoutAVocabularyEveryAccessorIsAbsent) {
    Analytics::setShared(nullptr);
    EXPECT_FALSE(Analytics::shared());
    EXPECT_FALSE(Analytics::page());
    EXPECT_FALSE(Analytics::event());
    EXPECT_FALSE(Analytics::propKey());
    EXPECT_FALSE(Analytics::propVal());
    EXPECT_FALSE(Analytics::error());
    EXPECT_FALSE(Analytics::textFor(true));
    EXPECT_FALSE(Analytics::textFor(false));
    // Asking for a word through a missing table gives an absent value, so callers can pass the
    // result on without checking first.
    EXPECT_FALSE(Analytics::word(&EventName::programSaved));

    // A vocabulary without its value table has no yes or no either.
    Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary({{"pageName", QVariantMap{}}})));
    // An empty table in the dictionary still counts as present, while the yes and no texts need
    // the propertyValue table, which is missing here.
    EXPECT_TRUE(Analytics::page());
    EXPECT_FALSE(Analytics::textFor(true));
    Analytics::setShared(nullptr);
}

TEST(AnalyticsVocabulary, AccessorsReadTheSharedVocabularyAndTextForSpellsYesAndNoAsGiven) {
    Analytics::setShared(test::testVocabulary());
    EXPECT_EQ(Analytics::textFor(true), "Yes");
    EXPECT_EQ(Analytics::textFor(false), "No");
    EXPECT_EQ(Analytics::word(&PageName::viewed), "Viewed");
    EXPECT_EQ(Analytics::word(&EventName::programSaved), "Program Saved");
    EXPECT_EQ(Analytics::word(&PropertyKey::robot), "Robot");
    EXPECT_EQ(Analytics::word(&ErrorType::sensorDbException), "Sensor DB Exception");
    // programError is a field of the table, but the test vocabulary gives it no text.
    EXPECT_FALSE(Analytics::word(&ErrorType::programError));
    EXPECT_EQ(Analytics::page(), Analytics::shared()->pageName);
    Analytics::setShared(nullptr);
}

// The shared vocabulary loads once per process, so these run in a process of their own.
class AnalyticsSharedLoad : public testing::Test {
protected:
    // The threadsafe style starts the test program anew for the child, so the child's shared
    // vocabulary has not been touched by earlier tests. A plain fork would inherit whatever they
    // left.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // A resources folder with a bundle, and the vocabulary file in it when `withFile`.
    static QString makeResources(const QTemporaryDir& folder, bool withFile) {
        // The bundle folder is made in both cases, so without the file it is just the file that is
        // missing. The returned path is where the file belongs, whether or not it is there.
        QDir(folder.path()).mkdir("trov-resources.bundle");
        const QString file = folder.filePath("trov-resources.bundle/analytics-clients.json");
        if (withFile) QFile::copy(shippedResource, file);
        // Has to come before the child's first read of the vocabulary, as that read settles it.
        Resources::use(folder.path());
        return file;
    }
};

TEST_F(AnalyticsSharedLoad, FirstReadLoadsTheBundleResourceAndLaterReadsKeepIt) {
    // The exit code is what the parent checks, so the conditions are folded into it. The file is
    // deleted after the first read, so the later words must come from memory. They are in small
    // letters, as the shipped resource spells them.
    EXPECT_EXIT(
        {
            QTemporaryDir folder;
            const QString file = makeResources(folder, true);
            const auto page = Analytics::page();
            QFile::remove(file);
            const bool kept = page && Analytics::page() == page && Analytics::word(&PageName::viewed) == "viewed" &&
                              Analytics::textFor(true) == "yes";
            std::exit(kept ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(AnalyticsSharedLoad, MissingResourceLeavesTheVocabularyAbsentEvenOnceTheFileAppears) {
    // The first read finds the bundle without the file and settles on absent. Copying the file in
    // afterwards must not change that, which the second shared() and event() confirm.
    EXPECT_EXIT(
        {
            QTemporaryDir folder;
            const QString file = makeResources(folder, false);
            const bool absentFirst = !Analytics::shared();
            QFile::copy(shippedResource, file);
            std::exit(absentFirst && !Analytics::shared() && !Analytics::event() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
