#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace kuldar {

struct WebSites;

// What the legal footer under the sign-in screens says: "By continuing, you agree to our …" with
// the terms of use, the privacy policy and the children's privacy policy in it, and where each
// of those three texts sits in the sentence and links to.
class LegalFooterText {
public:
    struct Range {
        int start = 0;
        int length = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };
    struct Link {
        QUrl url;
        Range range;
    };

    // From the four texts as looked up (the sentence with its placeholders %1$@, %2$@ and %3$@);
    // none when any of them is missing or empty.
    static std::optional<LegalFooterText> make(const std::optional<QString>& termsOfUse, const std::optional<QString>& privacyPolicy,
                                               const std::optional<QString>& quevPrivacyPolicy,
                                               const std::optional<QString>& sentenceFormat);
    // The four texts of the user's language.
    static std::optional<LegalFooterText> lookUp();

    // The sentence with the three texts filled in, in the order terms, privacy, Quev privacy.
    const QString& sentence() const { return sentence_; }
    // Where each of the three texts first occurs in the sentence, in the order terms, privacy,
    // Quev privacy; a text the sentence lacks (a translation that words it differently) has none.
    QList<Range> boldRanges() const;
    // The children's privacy page on the education site, the terms and the privacy pages on the
    // product's site, in that order, over https; a text the sentence lacks, or a site without a
    // host, gives no link.
    QList<Link> links(const WebSites& sites) const;

    // The page at `path` of a site, over https; none for a site without a host.
    static std::optional<QUrl> webPage(const QString& host, const QString& path);

private:
    std::optional<Range> firstOccurrence(const QString& text) const;

    QString termsOfUse_;
    QString privacyPolicy_;
    QString quevPrivacyPolicy_;
    QString sentence_;
};

}  // namespace kuldar
