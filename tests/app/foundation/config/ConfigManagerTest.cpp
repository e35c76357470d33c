/*
 * Checks how the name of an environment, the configurations list and its web sites become the
 * values a ConfigManager gives out. Most tests write a list into the fixture's bundle or the user
 * folder, construct a manager and compare its answers. The order matters: a manager takes its
 * configuration when it is constructed, so the files, and any service override, have to be in
 * place before that line. One table of address builders serves both the test where every address
 * exists and the one where none does. The last test uses no fixture and reads the resources of the
 * source tree instead.
 */
#include "tests/app/foundation/config/ConfigFixture.h"

#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/config/ConfigModel.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"

#include <QJsonArray>
#include <QUrl>

#include <functional>

using namespace kuldar;
using kuldar::test::ConfigFixture;
using kuldar::test::entryFor;
using kuldar::test::WarningCapture;

namespace {

using Builder = std::function<std::optional<QString>(const ConfigManager&)>;
// Pairs one address method with its result. The member pointer is wrapped in a std::function, so a
// loop can call it on whichever manager the test made; `name` is there to tell in a failure which
// method went wrong.
struct BuilderRow {
    const char* name;
    Builder build;
    const char* expected;
};

const BuilderRow builderRows[] = {
    {"serverAPIURLString", &ConfigManager::serverAPIURLString, "https://api.example.invalid/api/v1"},
    {"serverAPIURLStringV2", &ConfigManager::serverAPIURLStringV2, "https://api.example.invalid/api/v2"},
    {"signUpURLString", &ConfigManager::signUpURLString, "https://api.example.invalid/account/sign_up/"},
    {"forgotPasswordURLString", &ConfigManager::forgotPasswordURLString, "https://api.example.invalid/account/forgot_password/"},
    {"activityURLString", &ConfigManager::activityURLString, "https://api.example.invalid/vorins/category"},
    {"userSettingsURLString", &ConfigManager::userSettingsURLString, "https://api.example.invalid/user_settings"},
    {"userProfileURLString", &ConfigManager::userProfileURLString, "https://api.example.invalid/user_settings/profile"},
    {"createClassURLString", &ConfigManager::createClassURLString, "https://api.example.invalid/family"},
    {"manageClassesURLString", &ConfigManager::manageClassesURLString, "https://api.example.invalid/family"},
    {"userFriendlyServerUrl", &ConfigManager::userFriendlyServerUrl, "api.example.invalid"},
};

class ConfigManagerTest : public ConfigFixture {};

// The store address is checked apart from the table because it comes from the list's web sites,
// not from the environment's entry. The analytics key does come from the entry, where entryFor
// makes it "key-" plus the name.
TEST_F(ConfigManagerTest, BuildsEveryServiceAddressFromTheActiveBase) {
    writeShippedList({{"Production", entryFor("Production", "https://api.example.invalid/")}},
                     {{"appStoreURL", "https://store.example.invalid/app"}});
    const ConfigManager config;
    ASSERT_TRUE(config.configModel());
    EXPECT_EQ(config.configModel()->environmentName, "Production");
    // Each builder returns an optional, so this comparison fails both for a different address and
    // for no address at all.
    for (const BuilderRow& row : builderRows) EXPECT_EQ(row.build(config), QString(row.expected)) << row.name;
    EXPECT_EQ(config.itunesURLString(), QString("https://store.example.invalid/app"));
    EXPECT_EQ(config.analyticsApiKey(), QString("key-Production"));
}

// Against a service of its own, the service's addresses and the page on activating an account are
// that service's; the other web sites stay the list's, and serving nothing puts the list's back.
TEST_F(ConfigManagerTest, AServiceOfItsOwnServesTheServiceAndItsActivationPage) {
    writeShippedList({{"Production", entryFor("Production", "https://api.example.invalid/")}},
                     {{"emailAllowListURL", "https://support.example.invalid/allow"}, {"supportHost", "support.example.invalid"}});
    // The override is static state of ConfigurationsList, shared by all managers. It is withdrawn
    // right after `served` is constructed and before the first assertion, so a failing ASSERT
    // cannot leave it in force for the tests that follow.
    ConfigurationsList::serveEveryEnvironmentFrom(QString("http://127.0.0.1:4000/"), "pack-key");
    const ConfigManager served;
    ConfigurationsList::serveEveryEnvironmentFrom(std::nullopt);
    const ConfigManager listed;
    ASSERT_TRUE(served.configModel() && listed.configModel());
    // The override is already gone here, yet `served` still answers with it: the address was fixed
    // at construction, not looked up on each call.
    EXPECT_EQ(served.serverAPIURLString(), QString("http://127.0.0.1:4000/api/v1"));
    EXPECT_EQ(served.configModel()->kuldarCMSKey, "pack-key");
    // The list names a support page for this field, and the override wins over it with a page
    // built on its own base. On the next line supportHost shows that the remaining sites are not
    // touched.
    EXPECT_EQ(served.webSites().emailAllowListURL, "http://127.0.0.1:4000/help/activate-account");
    EXPECT_EQ(served.webSites().supportHost, "support.example.invalid");
    EXPECT_EQ(listed.serverAPIURLString(), QString("https://api.example.invalid/api/v1"));
    EXPECT_EQ(listed.webSites().emailAllowListURL, "https://support.example.invalid/allow");
}

TEST_F(ConfigManagerTest, UserFriendlyAddressDropsEveryHttpsAndTheOuterSlashes) {
    const std::pair<const char*, const char*> rows[] = {
        {"https://api.example.invalid/", "api.example.invalid"},
        {"http://api.example.invalid/", "http://api.example.invalid"},  // only "https://" goes
        {"//api.example.invalid/v1//", "api.example.invalid/v1"},
        {"https://host.invalid/?u=https://x/", "host.invalid/?u=x"},
    };
    for (const auto& [base, shown] : rows) {
        writeShippedList({{"Production", entryFor("Production", base)}});
        // Constructed anew for each row, after the list was rewritten, as an earlier manager would
        // still hold the previous base.
        const ConfigManager config;
        EXPECT_EQ(config.userFriendlyServerUrl(), QString(shown)) << base;
    }
}

// A name the list lacks, or an entry missing a required field, leaves no configuration: every
// address is none, and there is no analytics key. The district is the one optional field.
TEST_F(ConfigManagerTest, MissingOrIncompleteEntryGivesNoConfigurationAndNoAddress) {
    QJsonObject incomplete = entryFor("Production", "https://api.example.invalid/");
    incomplete.remove("cleverUrl");
    QJsonObject notText = entryFor("Production", "https://api.example.invalid/");
    // A field of the wrong kind counts as missing: the number 5 is not turned into the text "5".
    notText["serverBaseURL"] = 5;
    // Three ways to end without a configuration: no entry under the name the bundle gives, an
    // entry with a field too few, and an entry with a field that is not text. The Staging entry is
    // complete, so the first case also shows that no other environment steps in.
    for (const QJsonObject& list : {QJsonObject{{"Staging", entryFor("Staging", "https://s.invalid/")}},
                                    QJsonObject{{"Production", incomplete}}, QJsonObject{{"Production", notText}}}) {
        writeShippedList(list);
        const ConfigManager config;
        EXPECT_FALSE(config.configModel());
        for (const BuilderRow& row : builderRows) EXPECT_EQ(row.build(config), std::nullopt) << row.name;
        EXPECT_EQ(config.analyticsApiKey(), std::nullopt);
    }
    QJsonObject withDistrict = entryFor("Production", "https://api.example.invalid/");
    withDistrict["cleverTROVDistrictID"] = "district";
    // Asserted before the optional is dereferenced below. entryFor leaves the district out, so the
    // last check sees the absent field become an empty string while the entry stays valid.
    ASSERT_TRUE(ConfigModel::fromJson(withDistrict));
    EXPECT_EQ(ConfigModel::fromJson(withDistrict)->cleverTROVDistrictID, "district");
    EXPECT_EQ(ConfigModel::fromJson(entryFor("Production", "https://a.invalid/"))->cleverTROVDistrictID, "");
}

// One manager is kept through all the steps, so what changes is its own state. A name the list
// lacks clears the configuration; the addresses of the environment before it do not linger.
TEST_F(ConfigManagerTest, SwitchingTheEnvironmentChangesEveryAddressAtOnce) {
    writeShippedList({{"Production", entryFor("Production", "https://api.example.invalid/")},
                      {"QCentral-Staging", entryFor("QCentral-Staging", "https://staging.example.invalid/")}});
    ConfigManager config;
    EXPECT_EQ(config.serverAPIURLString(), QString("https://api.example.invalid/api/v1"));
    config.updateWithActiveConfig("QCentral-Staging");
    EXPECT_EQ(config.serverAPIURLString(), QString("https://staging.example.invalid/api/v1"));
    EXPECT_EQ(config.configModel()->environmentName, "QCentral-Staging");
    config.updateWithActiveConfig("Nowhere");
    EXPECT_EQ(config.serverAPIURLString(), std::nullopt);
}

TEST_F(ConfigManagerTest, AListInTheUserFolderReplacesTheShippedOneWhole) {
    writeShippedList({{"Production", entryFor("Production", "https://api.example.invalid/")}},
                     {{"productHost", "www.shipped.invalid"}});
    writeUserList(listOf({{"Production", entryFor("Production", "https://content.school.example/")}},
                         {{"productHost", "www.school.example"}, {"supportHost", "help.school.example"}}));
    const ConfigManager config;
    EXPECT_EQ(config.serverAPIURLString(), QString("https://content.school.example/api/v1"));
    EXPECT_EQ(config.webSites().productHost, "www.school.example");
    EXPECT_EQ(config.webSites().supportHost, "help.school.example");
    // Neither list names this site, and a site without a value reads as an empty string.
    EXPECT_EQ(config.webSites().educationHost, "");
}

// Each problem with a list is told once, in plain words; a user's list that cannot be read gives
// way to the shipped one, and without any list there is no configuration.
TEST_F(ConfigManagerTest, ListThatCannotBeReadIsReportedOnceAndGivesWay) {
    writeShippedList({{"Production", entryFor("Production", "https://api.example.invalid/")}});
    struct Row {
        const char* what;
        std::function<void()> arrange;
        std::optional<QString> api;
    };
    // The rows build on each other and must keep this order. The first two leave the shipped list
    // whole, so its address is expected. The third deletes the user list left by the second, so
    // that the broken shipped list is the only one, and the fourth then takes that away as well.
    const Row rows[] = {
        {"malformed user list", [&] { writeUserList("{\"Configurations\": "); }, "https://api.example.invalid/api/v1"},
        {"user list without configurations", [&] { writeUserList("[1, 2]"); }, "https://api.example.invalid/api/v1"},
        {"malformed shipped list",
         [&] {
             QFile::remove(ConfigurationsList::userListPath());
             writeBundleFile("Configurations.json", "{nope");
         },
         std::nullopt},
        {"missing shipped list", [&] { removeBundleFile("Configurations.json"); }, std::nullopt},
    };
    for (const Row& row : rows) {
        row.arrange();
        // Starts after the files are arranged and before the manager exists, so it covers both the
        // reading and the address query. Exactly one warning means that asking for an address does
        // not report the problem a second time.
        const WarningCapture warnings;
        const ConfigManager config;
        EXPECT_EQ(config.serverAPIURLString(), row.api) << row.what;
        EXPECT_EQ(warnings.warnings().size(), 1) << row.what << ": " << warnings.warnings().join(" | ").toStdString();
    }
}

TEST_F(ConfigManagerTest, NameComesFromTheBundleInformationList) {
    writeShippedList({{"Production", entryFor("Production", "https://api.example.invalid/")},
                      {"QCentral-RC", entryFor("QCentral-RC", "https://rc.example.invalid/")}});
    // Replaces the "Production" that the fixture's SetUp wrote. Both environments are in the list,
    // so only this name can decide between them.
    writeBundleFile("Info.json", R"({"Configuration": "QCentral-RC"})");
    EXPECT_EQ(ConfigManager().configModel()->environmentName, "QCentral-RC");
    removeBundleFile("Info.json");
    // The configurations list is still complete here; what is lacking is the name to look up. Only
    // warnings with the given text are counted, so others would not disturb the check.
    const WarningCapture warnings;
    EXPECT_FALSE(ConfigManager().configModel());
    EXPECT_EQ(warnings.count("information list"), 1);
}

TEST_F(ConfigManagerTest, LanguageCodeIsTheStringTableTranslationOfEn) {
    // Each table translates the key "en" into its own code, and that translation is the whole
    // answer. Loading German first and English second shows that the code follows the table loaded
    // last.
    writeBundleFile("strings/en.json", R"({"en": "en"})");
    writeBundleFile("strings/de.json", R"({"en": "de"})");
    ASSERT_TRUE(ResourceBundleLoader::loadNative({"de"}));
    EXPECT_EQ(ConfigManager::languageCode(), "de");
    ASSERT_TRUE(ResourceBundleLoader::loadNative({"en"}));
    EXPECT_EQ(ConfigManager::languageCode(), "en");
}

// The list the application ships: the six environments, complete, every host reserved, the
// fallback copy of each, and the maker's sites.
TEST(ShippedConfiguration, ListsTheSixEnvironmentsOnReservedHostsWithTheirFallbackCopies) {
    // No fixture has chosen a resources folder for this test, so it points to the source tree
    // itself, through a path set when the test is built.
    Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
    EXPECT_EQ(BundleInfo::value(BundleInfo::configurationKey), "Production");
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    ASSERT_TRUE(bundle);
    // Reads the shipped file directly, so a list in the user folder cannot take its place.
    const ConfigurationsList list = ConfigurationsList::fromFile(bundle->pathForResource("Configurations", "json"));
    QStringList names = list.names();
    // Sorted so that the comparison does not depend on the order in which the list returns its
    // names.
    names.sort();
    EXPECT_EQ(names, QStringList({"Production", "QCentral-Dev1", "QCentral-Dev2", "QCentral-Local", "QCentral-RC",
                                  "QCentral-Staging"}));
    // "invalid" is a top-level domain reserved never to resolve, so an address that passes cannot
    // reach a real server.
    auto reserved = [](const QString& address) {
        const QUrl url(address);
        return url.scheme() == "https" && url.host().endsWith(".invalid");
    };
    for (const QString& name : names) {
        const std::optional<ConfigModel> entry = list.configuration(name);
        ASSERT_TRUE(entry) << name.toStdString();
        EXPECT_EQ(entry->environmentName, name);
        EXPECT_TRUE(entry->serverBaseURL.endsWith('/')) << name.toStdString();
        for (const QString& address : {entry->serverBaseURL, entry->configServerURL, entry->virtualWorldUrl, entry->cleverUrl})
            EXPECT_TRUE(reserved(address)) << address.toStdString();
        // An empty path means that the bundle has no such file, so each entry must name a fallback
        // copy that exists.
        EXPECT_FALSE(bundle->pathForResource(entry->configFilename, "json").isEmpty()) << name.toStdString();
    }
    // These are bare host names without a scheme. QUrl would read them as a path and report an
    // empty host, so the ending is compared on the text itself.
    for (const QString& host : {list.webSites().productHost, list.webSites().educationHost, list.webSites().supportHost,
                                list.webSites().documentationHost})
        EXPECT_TRUE(host.endsWith(".invalid")) << host.toStdString();
    EXPECT_TRUE(reserved(list.webSites().appStoreURL));
    EXPECT_TRUE(reserved(list.webSites().javascriptWikiURL));
}

}  // namespace
