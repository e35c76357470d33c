/*
 * Builds small resource bundles on disk, loads them, and checks file lookup, the choice of
 * language and the fallback to English. Each test writes its files first and then calls load(),
 * because the lookups that follow answer from what was loaded. Texts use their English wording as
 * key, so a missing bundle, table or entry still gives readable text. Captured warnings show that
 * a problem is reported once and not again at each lookup.
 */
#include "tests/app/ui/kit/base/BundleFixture.h"

#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"

using namespace kuldar;
using kuldar::test::BundleFixture;
using kuldar::test::WarningCapture;

using ResourceBundleTest = BundleFixture;

TEST_F(ResourceBundleTest, FoundInTheResourcesFolderAndTheSameOnEveryCall) {
    writeBundleFile("strings/en.json", "{}");
    writeBundleFile("Firmware/firmware_manifest.json", "[]");
    ASSERT_TRUE(load());
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle, ResourceBundle::nativeResourceBundle());
    EXPECT_EQ(bundle->bundlePath(), QDir::cleanPath(bundlePath()));
    const QString manifest = bundle->bundlePath() + "/Firmware/firmware_manifest.json";
    EXPECT_EQ(bundle->pathForResource("firmware_manifest", "json", "Firmware"), manifest);
    // The extension may be given with or without its dot; both give the same path.
    EXPECT_EQ(bundle->pathForResource("firmware_manifest", ".json", "Firmware"), manifest);
    // The file exists, but in a subfolder; the lookup does not search below the folder it is
    // given.
    EXPECT_EQ(bundle->pathForResource("firmware_manifest", "json"), "");
    EXPECT_EQ(bundle->pathForResource("Firmware", ""), "");  // a folder is no resource
    EXPECT_EQ(bundle->pathForResource("../../etc/passwd", ""), "");
    // Puts a real file just outside the bundle, so the empty result below comes from refusing to
    // leave the bundle and not from the file being absent.
    writeBundleFile("../outside.json", "{}");
    EXPECT_EQ(bundle->pathForResource("outside", "json", ".."), "");
}

TEST_F(ResourceBundleTest, MissingBundleIsReportedOnceAndTextsStayInEnglish) {
    // Must exist before load(), which is where the warning is given.
    WarningCapture capture;
    EXPECT_FALSE(load());
    EXPECT_EQ(capture.warnings().size(), 1);
    EXPECT_EQ(capture.count("resource bundle is missing"), 1);
    EXPECT_FALSE(ResourceBundle::nativeResourceBundle());
    EXPECT_EQ(localized("Disconnect"), "Disconnect");
    // Still one: looking up a text without a bundle adds no further warning.
    EXPECT_EQ(capture.warnings().size(), 1);
}

TEST_F(ResourceBundleTest, MissingEntryGivesTheKeyWithItsPlaceholdersAndEscapes) {
    writeBundleFile("strings/en.json", R"({"Disconnect": "Disconnect"})");
    ASSERT_TRUE(load());
    const ResourceBundle bundle = *ResourceBundle::nativeResourceBundle();
    // The keys come back unchanged: placeholders are not filled, and line breaks and quotes stay
    // as they are.
    for (const QString key : {"Connected Robot: %@", "Line one\nLine \"two\"", "%1$@ of %2$d"})
        EXPECT_EQ(bundle.localizedString(key), key);
    EXPECT_EQ(bundle.localizedString(""), "");
}

TEST_F(ResourceBundleTest, TheUsersLanguageIsShownWhereATableExistsEnglishOtherwise) {
    writeBundleFile("strings/en.json", R"({"Disconnect": "Disconnect", "Hello, %@!": "Hello, %@!"})");
    writeBundleFile("strings/de.json", R"({"Disconnect": "Trennen", "Hello, %@!": "Hallo, %@!"})");
    // The file name has an underscore where the language tag has a hyphen, so "pt-BR" must be
    // matched to pt_BR.
    writeBundleFile("strings/pt_BR.json", R"({"Disconnect": "Desconectar"})");
    struct Case {
        QStringList languages;
        const char* disconnect;
    };
    // The languages are tried in order, each with its region and then without. "de-AT" reaches
    // de.json; "pt-PT" does not borrow pt_BR and ends in English; "fr-FR" has no table, so the
    // "de" after it is used.
    const Case cases[] = {
        {{"de-DE", "de"}, "Trennen"},        {{"de-AT"}, "Trennen"}, {{"pt-BR"}, "Desconectar"},
        {{"pt-PT"}, "Disconnect"},           {{"fr-FR", "de"}, "Trennen"},
        {{"fr-FR"}, "Disconnect"},           {{}, "Disconnect"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load(c.languages));
        EXPECT_EQ(localized("Disconnect"), c.disconnect) << c.languages.join(',').toStdString();
    }
    ASSERT_TRUE(load({"de"}));
    // Looked up first, then filled: the German format takes the name.
    EXPECT_EQ(localizedFormat("Hello, %@!", {"Ada"}), "Hallo, Ada!");
    // The German table lacks this entry, so the key itself serves as the format and is still
    // filled.
    EXPECT_EQ(localizedFormat("Connected Robot: %@", {"TX-5D"}), "Connected Robot: TX-5D");
}

TEST_F(ResourceBundleTest, MalformedOrMissingTableIsReportedOnceAndTheKeysAreUsed) {
    // Three kinds of bad table: JSON cut short, valid JSON that is an array and not an object, and
    // a null array that stands for no file at all.
    for (const QByteArray& table : {QByteArray("{\"Disconnect\": "), QByteArray("[\"Disconnect\"]"), QByteArray()}) {
        makeEmptyBundle();
        // Makes sure the null case starts without a table, whatever the fresh bundle came with.
        QFile::remove(bundlePath() + "/strings/en.json");
        if (!table.isNull()) writeBundleFile("strings/en.json", table);
        WarningCapture capture;
        // A bad table does not make the bundle itself fail to load.
        EXPECT_TRUE(load());
        EXPECT_EQ(capture.count("string table"), 1) << capture.warnings().join('\n').toStdString();
        EXPECT_EQ(localized("Disconnect"), "Disconnect");
        EXPECT_EQ(Resources::strings().size(), 0);
    }
}
