#pragma once

#include "app/content/cms/CMSContentLoader.h"
#include "tests/app/content/service/ServiceFixture.h"

#include <QDir>
#include <QJsonArray>

namespace kuldar::test {

// A content-pack loader over the fake content service, which also serves the content-pack
// routes: the configuration's environment has the fake as its content and content-pack service,
// the key "cms" and the endpoint tag "tag". Downloads without destination go to a folder of the
// test's own.
class CmsFixture : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        loader = std::make_unique<CMSContentLoader>(*config, downloads.filePath("content-packs"));
    }
    void TearDown() override {
        loader.reset();
        ServiceFixture::TearDown();
    }
    QJsonObject environmentEntry(const QString& base) const override {
        QJsonObject entry = ServiceFixture::environmentEntry(base);
        entry["kuldarCMSURL"] = base;
        return entry;
    }

    // The fake's path of a version document.
    static QString documentPath(const QString& product, const QString& pack, const QString& version) {
        return "/api/v1/products/" + product + "/content_packs/" + pack + "/versions/" + version;
    }
    // The file names in the download folder, hidden ones too.
    QStringList downloadedFiles() const {
        return QDir(downloads.filePath("content-packs")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir downloads;
    std::unique_ptr<CMSContentLoader> loader;
};

}  // namespace kuldar::test
