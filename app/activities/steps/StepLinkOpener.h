#pragma once

#include <QUrl>

namespace kuldar {

// Links in a step's text and in its code snippets come from downloaded content, so they are
// checked before anything opens them: the application's own links open in the application, web
// links in the user's browser, and anything else is not opened at all.
class StepLinkOpener {
public:
    // False when the link was not opened.
    static bool open(const QUrl& url);
    // A product web link to a program or an activity becomes the application's own, then opens.
    static bool openStepTextLink(const QUrl& url);
};

}  // namespace kuldar
