/*
 * Builds the footer sentence from looked-up texts, then finds those texts in it again to place
 * bold type and links. lookUp() feeds make(), which fills the sentence once; boldRanges() and
 * links() both search that result through firstOccurrence(), so their ranges agree.
 */
#include "app/ui/kit/controller/LegalFooterText.h"

#include "app/platform/StringFormat.h"
#include "app/foundation/config/WebSites.h"
#include "app/foundation/core/Macros.h"

namespace kuldar {

std::optional<LegalFooterText> LegalFooterText::make(const std::optional<QString>& termsOfUse,
                                                     const std::optional<QString>& privacyPolicy,
                                                     const std::optional<QString>& quevPrivacyPolicy,
                                                     const std::optional<QString>& sentenceFormat) {
    // Tests for a missing value before dereferencing it, so the dereferences below always have a
    // value.
    for (const auto* text : {&termsOfUse, &privacyPolicy, &quevPrivacyPolicy, &sentenceFormat})
        if (!*text || (*text)->isEmpty()) return std::nullopt;
    LegalFooterText footer;
    footer.termsOfUse_ = *termsOfUse;
    footer.privacyPolicy_ = *privacyPolicy;
    footer.quevPrivacyPolicy_ = *quevPrivacyPolicy;
    // The list order binds the placeholders: %1$@ takes the terms. A translation may reorder the
    // placeholders, which is why positions are searched for afterwards.
    footer.sentence_ = formatString(*sentenceFormat, {*termsOfUse, *privacyPolicy, *quevPrivacyPolicy});
    return footer;
}

std::optional<LegalFooterText> LegalFooterText::lookUp() {
    return make(Macros::trovString(QStringLiteral("Terms of Use"), QStringLiteral("Terms of Use")),
                Macros::trovString(QStringLiteral("Privacy Policy"), QStringLiteral("Privacy Policy")),
                Macros::trovString(QStringLiteral("Quev Privacy Policy"), QStringLiteral("Quev Privacy Policy")),
                Macros::trovString(QStringLiteral("By continuing, you agree to our %1$@, %2$@, and %3$@."),
                                   QStringLiteral("Legal notice; %1$@ is Terms of Use, %2$@ is Privacy Policy, %3$@ is Quev Privacy Policy")));
}

std::optional<QUrl> LegalFooterText::webPage(const QString& host, const QString& path) {
    if (host.isEmpty()) return std::nullopt;
    QUrl page;
    page.setScheme(QStringLiteral("https"));
    page.setHost(host);
    page.setPath(path);
    // With a host set, QUrl counts a path without a leading slash as invalid, so such a path gives
    // no page.
    if (!page.isValid()) return std::nullopt;
    return page;
}

std::optional<LegalFooterText::Range> LegalFooterText::firstOccurrence(const QString& text) const {
    // In the English sentence "Terms of Use" gives {32, 12} and "Privacy Policy" {46, 14}; the
    // latter also occurs inside "Quev Privacy Policy" at 71, but the earlier match wins.
    const qsizetype at = sentence_.indexOf(text);
    if (at < 0) return std::nullopt;
    return Range{int(at), int(text.size())};
}

QList<LegalFooterText::Range> LegalFooterText::boldRanges() const {
    QList<Range> ranges;
    for (const QString* text : {&termsOfUse_, &privacyPolicy_, &quevPrivacyPolicy_})
        if (const std::optional<Range> range = firstOccurrence(*text)) ranges.append(*range);
    return ranges;
}

QList<LegalFooterText::Link> LegalFooterText::links(const WebSites& sites) const {
    // The references point at this object's strings and the caller's sites, so the table must not
    // outlive the call.
    const struct {
        const QString& text;
        const QString& host;
        QString path;
    } pages[] = {
        {quevPrivacyPolicy_, sites.educationHost, QStringLiteral("/child-policy")},
        {termsOfUse_, sites.productHost, QStringLiteral("/terms")},
        {privacyPolicy_, sites.productHost, QStringLiteral("/privacy")},
    };
    QList<Link> links;
    for (const auto& page : pages) {
        const std::optional<Range> range = firstOccurrence(page.text);
        const std::optional<QUrl> url = webPage(page.host, page.path);
        // Each link carries its own range, so a skipped page does not shift the others.
        if (range && url) links.append({*url, *range});
    }
    return links;
}

}  // namespace kuldar
