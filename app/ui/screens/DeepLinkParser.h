#pragma once

#include <QUrl>

namespace kuldar {

// What the application delegate asks of the programs library's deep-link importer: whether a
// URL is a link to a program or an activity, kept pending for the main screens to load. The
// programs library's DeepLinkImporter is the application's.
class DeepLinkParser {
public:
    virtual ~DeepLinkParser() = default;
    // True when a link is now pending (the URL replaces any pending one).
    virtual bool parseDeepLink(const QUrl& url) = 0;
    virtual bool hasDeepLink() const = 0;
};

}  // namespace kuldar
