#pragma once

#include "app/platform/Resources.h"
#include "app/platform/ResourceBundle.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "tests/support/MessageCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kuldar::test {

// Collects the Qt warnings given while it lives.
class WarningCapture : public MessageCapture {
public:
    WarningCapture() : MessageCapture(QtWarningMsg) {}
    QStringList warnings() const { return messages(); }
};

// A resources folder of the test's own, with or without a resource bundle in it; the real one
// when a test checks what the application ships.
class BundleFixture : public ::testing::Test {
protected:
    static QString shippedResources() { return QStringLiteral(KQ_SOURCE_RESOURCES); }

    // Writes a file of the bundle, making the bundle when it is not there yet.
    void writeBundleFile(const QString& relativePath, const QByteArray& content) {
        const QString path = bundlePath() + QLatin1Char('/') + relativePath;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void makeEmptyBundle() { ASSERT_TRUE(QDir().mkpath(bundlePath())); }
    QString bundlePath() const { return folder_.path() + QLatin1Char('/') + ResourceBundle::folderName; }

    // Makes the test's folder the resources folder and loads its bundle.
    bool load(const QStringList& languages = {QStringLiteral("en")}) {
        Resources::use(folder_.path());
        return ResourceBundleLoader::loadNative(languages);
    }
    static bool loadShipped(const QStringList& languages = {QStringLiteral("en")}) {
        Resources::use(shippedResources());
        return ResourceBundleLoader::loadNative(languages);
    }

private:
    QTemporaryDir folder_;
};

}  // namespace kuldar::test
