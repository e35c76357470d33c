/*
 * Puts translated link texts into translated sentence formats and finds them again in the finished
 * lines, so that links can be laid over them. The link texts are kept beside the lines because no
 * range is stored: each call searches the line anew. The link lists are built on request from the
 * sites passed in, so one text object serves whichever hosts the caller has.
 */
#include "app/ui/popups/special/LegalAcceptanceText.h"

#include "app/platform/StringFormat.h"
#include "app/foundation/config/WebSites.h"
#include "app/foundation/core/Macros.h"

namespace kuldar {

namespace {
// A link needs both its range and its page; when either is absent the list just gets shorter.
// Callers therefore can't tell a link by its position: if the first privacy text isn't found in
// its line, the education site's link comes first.
void addLink(QList<LegalAcceptanceText::Link>& links, const std::optional<LegalAcceptanceText::Range>& range,
             const QString& host, const QString& path) {
    const std::optional<QUrl> page = LegalFooterText::webPage(host, path);
    if (range && page) links.append({*page, *range});
}
}  // namespace

LegalAcceptanceText LegalAcceptanceText::make(const QString& termsOfUse, const QString& termsFormat,
                                              const QString& privacyPolicy, const QString& quevPrivacyPolicy,
                                              const QString& privacyFormat) {
    LegalAcceptanceText text;
    text.termsOfUse_ = termsOfUse;
    text.privacyPolicy_ = privacyPolicy;
    text.quevPrivacyPolicy_ = quevPrivacyPolicy;
    text.termsLine_ = formatString(termsFormat, {termsOfUse});
    text.privacyLine_ = formatString(privacyFormat, {privacyPolicy, quevPrivacyPolicy});
    return text;
}

LegalAcceptanceText LegalAcceptanceText::lookUp() {
    return make(Macros::trovString(QStringLiteral("Kuldar Quev Terms of Use"), QStringLiteral("Kuldar Quev terms of use title")),
                Macros::trovString(QStringLiteral("I have reviewed and agreed to the %1$@"),
                                   QStringLiteral("Affirmation for agreeing to the terms of use.")),
                Macros::trovString(QStringLiteral("Privacy Policy"), QStringLiteral("Privacy Policy")),
                Macros::trovString(QStringLiteral("Quev Privacy Policy"), QStringLiteral("Quev Privacy Policy")),
                Macros::trovString(QStringLiteral("I have reviewed and agreed to Kuldar's %1$@ and %2$@."),
                                   QStringLiteral("Affirmation for agreeing to the privacy policies.")));
}

// An empty text counts as absent, because indexOf would find it at 0 and give a range of length 0.
// Positions count QString's UTF-16 units: in the English privacy line "Privacy Policy" gives {39,
// 14} and "Quev Privacy Policy" gives {58, 19}.
std::optional<LegalAcceptanceText::Range> LegalAcceptanceText::firstOccurrence(const QString& line, const QString& text) {
    const qsizetype at = text.isEmpty() ? -1 : line.indexOf(text);
    if (at < 0) return std::nullopt;
    return Range{int(at), int(text.size())};
}

QList<LegalAcceptanceText::Link> LegalAcceptanceText::termsLinks(const WebSites& sites) const {
    QList<Link> links;
    addLink(links, termsRange(), sites.productHost, QStringLiteral("/terms"));
    return links;
}

QList<LegalAcceptanceText::Link> LegalAcceptanceText::privacyLinks(const WebSites& sites) const {
    QList<Link> links;
    addLink(links, privacyRange(), sites.productHost, QStringLiteral("/privacy"));
    addLink(links, quevPrivacyRange(), sites.educationHost, QStringLiteral("/child-policy"));
    return links;
}

}  // namespace kuldar
