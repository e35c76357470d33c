#pragma once

#include <QUrl>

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
};

// The system's opener. Links come from content the application downloads, so only web and mail
// links are handed on: a file or another program's scheme could run something on the machine.
class SystemUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override;
    static bool isAllowed(const QUrl& url);
};

}  // namespace kuldar
