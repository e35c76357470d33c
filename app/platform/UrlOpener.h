#pragma once

#include <QUrl>

#include <functional>

namespace kuldar {

// Opens a link outside the application (the user's browser or mail program). Tests install
// their own opener to see what would have opened.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when nothing was opened.
    virtual bool open(const QUrl& url) = 0;
    // Where open() would send the link: an opener that sends some links elsewhere says where, so
    // that a link is judged by the address it really opens.
    virtual QUrl resolved(const QUrl& url) const { return url; }

    static UrlOpener& shared();
    // Null puts the system's opener back.
    static void install(UrlOpener* opener);

    // Hears that a link open() took turned out not to open after all (the desktop found no
    // browser for it), so that the application can say so.
    using Failure = std::function<void(const QUrl& url)>;
    static void onFailure(Failure failure);
    static void failed(const QUrl& url);
};

// The system's opener. Links come from content the application downloads, so only web and mail
// links are handed on: a file or another program's scheme could run something on the machine.
// The desktop's opener program is run and listened to where there is one: it tells a missing
// browser only as it ends.
class SystemUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override;
    static bool isAllowed(const QUrl& url);
};

}  // namespace kuldar
