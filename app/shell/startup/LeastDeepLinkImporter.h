#pragma once

#include "app/shell/startup/DeepLinkParser.h"

#include <QString>

namespace kuldar {

// The deep-link importer's classification until the programs library is built: a path
// ".../remixes/<id>" is a program, ".../vorins/<any>/<id>" an activity, the identifier being
// the last piece's digits (with the application's scheme, only those before the first "-").
// Nothing loads the pending link yet, and short links (which need the maker's short-link host)
// are not recognised.
class LeastDeepLinkImporter : public DeepLinkParser {
public:
    enum ContentType { Program = 0, Activity = 1, Redirect = 2, None = 3 };

    bool parseDeepLink(const QUrl& url) override;
    bool hasDeepLink() const override { return contentType_ != None; }
    ContentType contentType() const { return contentType_; }
    const QString& contentIdentifier() const { return contentIdentifier_; }

private:
    ContentType contentType_ = None;
    QString contentIdentifier_;
};

}  // namespace kuldar
