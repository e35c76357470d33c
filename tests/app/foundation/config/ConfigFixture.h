#pragma once

#include "app/platform/Resources.h"
#include "app/foundation/config/BundleInfo.h"
#include "app/foundation/config/ConfigurationsList.h"
#include "app/platform/ResourceBundle.h"
#include "tests/app/ui/kit/base/BundleFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar::test {

// A complete entry of the configurations list for an environment on `base`.
inline QJsonObject entryFor(const QString& name, const QString& base, const QString& configServer = {}) {
    return QJsonObject{
        {"environmentName", name},
        {"configServerURL", configServer.isEmpty() ? base + "config.json" : configServer},
        {"configFilename", "cloud-copy"},
        {"cleverClientID", "clever-" + name},
        {"analyticsApiKey", "key-" + name},
        {"serverBaseURL", base},
        {"googleClientID", "google"},
        {"googleServerClientID", "google-server"},
        {"kuldarCMSKey", "cms"},
        {"kuldarCMSEndpointTag", "tag"},
        {"virtualWorldUrl", base + "virtual"},
        {"cleverUrl", base + "clever"},
    };
}

// A resources folder of the test's own whose bundle names `Production` as the configuration to
// start with, and a user configuration folder (under the suite's temporary home) with no list in
// it. The test writes the lists it needs.
class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        writeBundleFile("Info.json", R"({"Configuration": "Production"})");
        Resources::use(resources_.path());
        QFile::remove(ConfigurationsList::userListPath());
    }
    void TearDown() override { QFile::remove(ConfigurationsList::userListPath()); }

    void writeBundleFile(const QString& relativePath, const QByteArray& content) {
        write(resources_.filePath(ResourceBundle::folderName + "/" + relativePath), content);
    }
    void removeBundleFile(const QString& relativePath) {
        QFile::remove(resources_.filePath(ResourceBundle::folderName + "/" + relativePath));
    }
    static QByteArray listOf(const QJsonObject& configurations, const QJsonObject& sites = {}) {
        return QJsonDocument(QJsonObject{{"Configurations", configurations}, {"WebSites", sites}}).toJson();
    }
    void writeShippedList(const QJsonObject& configurations, const QJsonObject& sites = {}) {
        writeBundleFile("Configurations.json", listOf(configurations, sites));
    }
    static void writeUserList(const QByteArray& content) { write(ConfigurationsList::userListPath(), content); }

    static void write(const QString& path, const QByteArray& content) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

private:
    QTemporaryDir resources_;
};

}  // namespace kuldar::test
