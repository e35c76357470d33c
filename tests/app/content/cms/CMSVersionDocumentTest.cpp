/*
 * Checks what is read from a version document: the highest hosted version, the file addresses and
 * the file digests. Each function takes a parsed JSON object and returns a plain value, so the
 * cases are JSON literals with their expected results and need no service. Entries of the wrong
 * type or without a usable address are passed over, and a document with nothing usable gives an
 * empty result.
 */
#include "app/content/cms/CMSVersionDocument.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// Text that is not valid JSON also ends up as an empty object here, so a typing mistake in a
// literal would behave like {}.
QJsonObject document(const char* json) { return QJsonDocument::fromJson(json).object(); }

TEST(CMSVersionDocument, TheHostedVersionIsTheNumericallyHighest) {
    // The result is the listed text itself, not a rewritten version. "junk" counts as 0.0.0, so it
    // loses to "0.0.1" but is still returned when it stands alone. Entries that are not strings
    // are skipped, even an object holding a higher number.
    const struct {
        const char* json;
        std::optional<QString> hosted;
    } cases[] = {
        {R"({"versions": ["1.9.0", "1.10.0", "1.2"]})", "1.10.0"},
        {R"({"versions": ["2"]})", "2"},
        {R"({"versions": ["1.2", "1.2.0"]})", "1.2.0"},  // equal: the one listed last
        {R"({"versions": ["junk", "", "0.0.1"]})", "0.0.1"},
        {R"({"versions": ["junk"]})", "junk"},
        {R"({"versions": [3, {"v": "9.0.0"}, null, "1.0.0"]})", "1.0.0"},
        {R"({"versions": []})", std::nullopt},
        {R"({"versions": [7]})", std::nullopt},
        {R"({"versions": "1.0.0"})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& row : cases) EXPECT_EQ(CMSVersionDocument::hostedVersion(document(row.json)), row.hosted) << row.json;
}

TEST(CMSVersionDocument, FileAddressesComeFromTheFirstVariant) {
    // The metadata asset is listed first, so the keys cannot come from the position in the list.
    // The second variant's file must not appear.
    const QMap<QString, QUrl> both = CMSVersionDocument::fileAddresses(document(R"({"variants": [
        {"assets": [{"url": "https://cdn.example/p/metadata.bin"}, {"url": "https://cdn.example/p/main.zip"}]},
        {"assets": [{"url": "https://cdn.example/q/other.zip"}]}]})"));
    EXPECT_EQ(both.value("main"), QUrl("https://cdn.example/p/main.zip"));
    EXPECT_EQ(both.value("metadata"), QUrl("https://cdn.example/p/metadata.bin"));
    EXPECT_EQ(both.size(), 2);

    // Neither address is a metadata one, so both claim "main" and the later replaces the earlier.
    const QMap<QString, QUrl> later = CMSVersionDocument::fileAddresses(
        document(R"({"variants": [{"assets": [{"url": "https://a.example/one.zip"}, {"url": "https://a.example/two.zip"}]}]})"));
    EXPECT_EQ(later, (QMap<QString, QUrl>{{"main", QUrl("https://a.example/two.zip")}}));
}

// Each usable asset's published SHA-256, in lower case; anything that is no such digest is none,
// and a later asset of a key without one leaves its key without one.
TEST(CMSVersionDocument, FileDigestsComeWithTheirAssets) {
    // A SHA-256 digest is 32 bytes, written as 64 hexadecimal digits; capitals show that the
    // result is turned to lower case.
    const QString digest(64, 'A');
    const QMap<QString, QString> digests = CMSVersionDocument::fileDigests(document(QString(R"({"variants": [{"assets": [
        {"url": "https://cdn.example/p/main.zip", "sha256": "%1"},
        {"url": "https://cdn.example/p/metadata.bin", "sha256": "%1"},
        {"url": "https://cdn.example/p/metadata2.bin"},
        {"url": "no address", "sha256": "%1"}]}]})").arg(digest).toUtf8().constData()));
    EXPECT_EQ(digests, (QMap<QString, QString>{{"main", digest.toLower()}}));
    // Each of these is shorter than 64 digits, and "zz" is not hexadecimal either.
    for (const char* bad : {"abc", "", "zz", "12"})
        EXPECT_TRUE(CMSVersionDocument::fileDigests(
                        document(QString(R"({"variants": [{"assets": [{"url": "https://a.example/one.zip", "sha256": "%1"}]}]})").arg(bad).toUtf8().constData()))
                        .isEmpty())
            << bad;
}

TEST(CMSVersionDocument, DocumentsWithoutUsableAssetsGiveNoAddresses) {
    // The cases go wrong one level deeper at a time: the variants list, the variant, its assets,
    // and at last the single asset and its url.
    for (const char* json : {R"({})", R"({"variants": []})", R"({"variants": {}})", R"({"variants": [{}]})",
                             R"({"variants": ["x"]})", R"({"variants": [{"assets": "x"}]})",
                             R"({"variants": [{"assets": [1, {}, {"url": 5}, {"url": "no address"}, {"url": ""}]}]})"})
        EXPECT_TRUE(CMSVersionDocument::fileAddresses(document(json)).isEmpty()) << json;
}

}  // namespace
}  // namespace kuldar
