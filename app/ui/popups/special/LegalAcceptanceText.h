#pragma once

#include "app/ui/kit/controller/LegalFooterText.h"

#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

struct WebSites;

// What the two lines of the legal acceptance popup say: "I have reviewed and agreed to the
// Kuldar Quev Terms of Use" and "I have reviewed and agreed to Kuldar's Privacy Policy and Quev
// Privacy Policy.", where each link text first occurs in its line, and where it links to.
class LegalAcceptanceText {
public:
    using Range = LegalFooterText::Range;
    using Link = LegalFooterText::Link;

    // From the five texts as looked up: the terms link text, the terms line's format (%1$@), the
    // two privacy link texts and the privacy line's format (%1$@, %2$@).
    static LegalAcceptanceText make(const QString& termsOfUse, const QString& termsFormat, const QString& privacyPolicy,
                                    const QString& quevPrivacyPolicy, const QString& privacyFormat);
    // The five texts of the user's language.
    static LegalAcceptanceText lookUp();

    const QString& termsLine() const { return termsLine_; }
    const QString& privacyLine() const { return privacyLine_; }
    // Each first occurrence; none where a translation words its line without the link text.
    std::optional<Range> termsRange() const { return firstOccurrence(termsLine_, termsOfUse_); }
    std::optional<Range> privacyRange() const { return firstOccurrence(privacyLine_, privacyPolicy_); }
    std::optional<Range> quevPrivacyRange() const { return firstOccurrence(privacyLine_, quevPrivacyPolicy_); }

    // The terms page of the product's site over the terms link text.
    QList<Link> termsLinks(const WebSites& sites) const;
    // The privacy page of the product's site, then the children's privacy page of the education
    // site, over the two privacy link texts.
    QList<Link> privacyLinks(const WebSites& sites) const;

private:
    static std::optional<Range> firstOccurrence(const QString& line, const QString& text);

    QString termsOfUse_;
    QString privacyPolicy_;
    QString quevPrivacyPolicy_;
    QString termsLine_;
    QString privacyLine_;
};

}  // namespace kuldar
