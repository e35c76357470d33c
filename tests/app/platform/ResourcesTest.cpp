/*
 * Covers choosing the resource folder, reading its string table and filling text formats.
 * Resources::use() sets the folder and table that path(), strings() and localized() then answer
 * from, so each test calls it before looking anything up. A missing folder throws, while a faulty
 * table leaves an empty one and the English keys.
 */
#include "app/platform/Error.h"
#include "app/platform/Resources.h"
#include "app/platform/StringFormat.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {
// Opening with WriteOnly empties an existing file, so a loop can reuse one path. The file is
// closed when the helper returns, and its content is then on disk for the reader.
void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}
}  // namespace

TEST(Resources, MissingFolderStopsWithOneClearMessage) {
    // Catches the error by hand because its domain, code and message are all examined. The message
    // has to name both the folder tried and the setting that chooses it.
    try {
        Resources::use("/no/such/folder/resources");
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "Resources");
        EXPECT_EQ(error.code(), 1);
        EXPECT_TRUE(error.message().contains("/no/such/folder/resources"));
        EXPECT_TRUE(error.message().contains("KQ_RESOURCES"));
    }
}

TEST(Resources, StringTableTranslatesAndFallsBackToTheEnglishKey) {
    QTemporaryDir folder;
    write(folder.filePath("Localizable.json"), R"({"Disconnect": "Trennen", "Hello, %@!": "Hallo, %@!", "Empty": ""})");
    Resources::use(folder.path());
    EXPECT_EQ(Resources::path("fonts/a.ttf"), folder.path() + "/fonts/a.ttf");
    EXPECT_EQ(localized("Disconnect"), "Trennen");
    EXPECT_EQ(localized("Connected Robot: %@"), "Connected Robot: %@");
    EXPECT_EQ(localized("Empty"), "Empty");
    EXPECT_EQ(localizedFormat("Hello, %@!", {"Ada"}), "Hallo, Ada!");
}

TEST(Resources, MalformedStringTableIsReportedAndLeavesTextsInEnglish) {
    QTemporaryDir folder;
    // The last text is a valid object, but its value is a number; one such entry is enough to
    // reject the table.
    for (const QByteArray& text : {QByteArray("{\"a\": "), QByteArray("[\"a\"]"), QByteArray("{\"a\": 3}")}) {
        write(folder.filePath("Localizable.json"), text);
        // Reading the file directly throws, whereas use() below handles the same fault and carries
        // on.
        EXPECT_THROW(StringTable::fromFile(folder.filePath("Localizable.json")), Error);
        Resources::use(folder.path());  // reported, not fatal
        // Zero also shows that a table loaded earlier does not linger after a failed load.
        EXPECT_EQ(Resources::strings().size(), 0);
        EXPECT_EQ(localized("a"), "a");
    }
}

TEST(StringFormat, FillsThePlaceholdersOfTheStringTable) {
    struct Case {
        const char* format;
        QVariantList arguments;
        const char* expected;
    };
    // Numbers are rounded from their binary value: 1.005 is stored slightly below and gives 1.00,
    // while -2.25 is exact and its tie goes to the even digit, -2.2. Widths work for text too, so
    // %4@ pads "ab" to four places. A placeholder without an argument stays visible, as do unknown
    // ones, and the "% s" in "100% sure" is not taken for one.
    const Case cases[] = {
        {"Hello, %@!", {"Ada"}, "Hello, Ada!"},
        {"By continuing, you agree to our %1$@, %2$@, and %3$@.", {"Terms", "Privacy", "Quev"},
         "By continuing, you agree to our Terms, Privacy, and Quev."},
        {"%2$@ before %1$@", {"one", "two"}, "two before one"},
        {"%d of %ld", {3, qint64(10000000000)}, "3 of 10000000000"},
        {"%.2f,%.1f,%f", {1.005, -2.25, 0.5}, "1.00,-2.2,0.500000"},
        {"%i%% %u", {42, 7u}, "42% 7"},
        {"%03d|%-4d|%4@", {7, 5, "ab"}, "007|5   |  ab"},
        {"%@ and %@", {"only one"}, "only one and %@"},
        {"100% sure %q", {}, "100% sure %q"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatString(c.format, c.arguments).toStdString(), c.expected) << c.format;
}
