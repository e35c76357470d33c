/*
 * Compares the catalogue of strings with the shipped English table, and checks that running the
 * catalogue's method has no effect on the loaded strings. Both tests load the real resources
 * first, since the bundle and the string table they look at come from that load.
 */
#include "tests/app/ui/kit/base/BundleFixture.h"

#include "app/platform/StringTable.h"
#include "app/ui/kit/base/LocalizableNewStrings.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace kuldar;
using kuldar::test::BundleFixture;
using kuldar::test::WarningCapture;

using LocalizableNewStringsTest = BundleFixture;

TEST_F(LocalizableNewStringsTest, ShippedEnglishTableHoldsTheWholeCatalogue) {
    ASSERT_TRUE(loadShipped());
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    ASSERT_TRUE(bundle);
    // The raw table is searched as well as the bundle: in English the text equals its key, so a
    // matching lookup does not by itself show that an entry exists.
    QFile file(bundle->pathForResource("en", "json", "strings"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    const QStringList& catalogue = LocalizableNewStrings::catalogue();
    EXPECT_EQ(catalogue.size(), 38);
    EXPECT_TRUE(catalogue.contains("• I confirm that proper consent has been obtained for my students to use the Kuldar "
                                   "software.\n• I confirm that I am authorized by my school to create accounts on behalf "
                                   "of my students."));
    for (const QString& key : catalogue) {
        EXPECT_TRUE(table.contains(key)) << key.toStdString();
        EXPECT_EQ(bundle->localizedString(key), key);
    }
}

TEST_F(LocalizableNewStringsTest, TheCatalogueChangesNothing) {
    ASSERT_TRUE(loadShipped());
    const int entries = Resources::strings().size();
    // Capturing starts after the load, so only warnings from the method and the lookup below
    // count.
    WarningCapture capture;
    LocalizableNewStrings().implementLocalizableNewStrings();
    EXPECT_EQ(Resources::strings().size(), entries);
    EXPECT_EQ(localized("Disconnect"), "Disconnect");
    EXPECT_TRUE(capture.warnings().isEmpty());
}
