#pragma once

#include <QString>

namespace kuldar {

class ContentModel;

// The texts that go with a shared program: the plain text for messages and the HTML text for
// mail, and the mail's subject. Built from the configured service's addresses.
class ProgramShareTexts {
public:
    // `serverBase` is the service's base address ending in "/"; `webHost` the host of its web site.
    ProgramShareTexts(QString serverBase, QString webHost) : serverBase_(std::move(serverBase)), webHost_(std::move(webHost)) {}
    // From the active configuration.
    static ProgramShareTexts fromConfiguration();

    // "The "<title>" Program was shared with you: <program address>\n\nDownload the app at <page>".
    QString plainText(const ContentModel& content) const;
    // With the file attached: the sentence that points at the attachment; otherwise the program's
    // web address, for a public program only. The title and addresses are escaped as HTML.
    QString htmlText(const ContentModel& content, bool showOpenFileCopy) const;
    // "Kuldar Quev: A Program was shared with you".
    static QString htmlSubject();
    // The application's download page, "https://<web host>/d/".
    QString downloadPage() const;
    // "<server base>remixes/<identifier>", the identifier one path segment.
    QString programAddress(const ContentModel& content) const;

private:
    QString serverBase_;
    QString webHost_;
};

}  // namespace kuldar
