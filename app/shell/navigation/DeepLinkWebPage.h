#pragma once

#include <QUrl>

namespace kuldar {

class ViewController;

// A deep link that resolved to a web address. The link came from outside (another program, a
// scanned code) and could name anything, so only the maker's own secure pages leave the
// application, after the leaving-app warning; anything else is logged and not opened.
class DeepLinkWebPage {
public:
    // https on the configured product, education or support host.
    static bool isProductPage(const QUrl& url);
    static void open(ViewController& screen, const QUrl& url);
};

}  // namespace kuldar
