#pragma once

#include <QUrl>

#include <functional>

namespace kuldar {

// Where links in the application's own scheme go: the application delegate, which takes them as
// it takes links handed to the application from outside. Installed at start-up; until then (and
// in tests without one) such links are not opened. Main thread.
class ApplicationLinks {
public:
    using Handler = std::function<bool(const QUrl& url)>;

    // None removes the handler.
    static void install(Handler handler);
    // False when nothing took the link.
    static bool open(const QUrl& url);
};

}  // namespace kuldar
