/*
 * Works out the words, image name, link ranges and button titles of the verification screen
 * without touching a widget. forAccount picks one of two text builders by account type, then adds
 * the resend line and fills in the button titles that the builder left empty. Links are character
 * ranges into the localized text, so each is computed from the same strings that make up that
 * text.
 */
#include "app/account/signup/screens/VerifyLayout.h"

#include "app/platform/StringTable.h"
#include "app/foundation/config/WebSites.h"

#include <QUrl>

namespace kuldar {

namespace {

// `text` with `length` characters from `at` linked to `address`; no link without an address.
VerifyLayout::LinkedText linkedAt(const QString& text, qsizetype at, qsizetype length, const QString& address) {
    VerifyLayout::LinkedText result{text, {}};
    const QUrl url(address);
    // A search that found nothing arrives as -1 and yields plain text without a link.
    if (at >= 0 && length > 0 && !address.isEmpty() && url.isValid()) result.links.append({url, int(at), int(length)});
    return result;
}

void youngLearnerTexts(VerifyLayout& layout, const std::optional<QString>& email, const WebSites& sites) {
    layout.title = localized(QStringLiteral("Ask Your Parent or Guardian for Help"));
    layout.imageName = QStringLiteral("parentHelpAsset");
    if (email) {
        layout.intro = {localized(QStringLiteral("We sent an email to your parent at:")), {}};
    } else {
        const QString text = localized(QStringLiteral("Since you are a young learner, your parent or guardian is required to create your "
                                                      "account. They can do so by following the instructions here."));
        // The word is localized apart from the sentence, so a translated sentence must contain it
        // exactly as translated here; the first match gets the link.
        const QString word = localized(QStringLiteral("here"));
        layout.intro = linkedAt(text, text.indexOf(word), word.size(), sites.parentAccountHelpURL);
    }
    layout.activation = {localized(QStringLiteral("You can continue to use the Kuldar Quev app without an account to program your robots "
                                                  "and work on activities. Your work and progress will be synchronized once your parent or "
                                                  "guardian creates your account and you sign in.")),
                         {}};
    layout.textAlignment = Qt::AlignHCenter;
    layout.resendHidden = true;
    // Both titles differ from the defaults in forAccount because the buttons act differently for a
    // young learner; set here, they are kept.
    layout.skipTitle = localized(QStringLiteral("Go Back to Sign In"));
    layout.verifyTitle = localized(QStringLiteral("Continue Without an Account"));
}

void activationTexts(VerifyLayout& layout, const std::optional<QString>& email, const WebSites& sites) {
    layout.title = localized(QStringLiteral("You're Almost Done"));
    layout.imageName = QStringLiteral("graphicAlmostDone");
    layout.intro = {email ? localized(QStringLiteral("We sent you an email at:"))
                          : localized(QStringLiteral("When you signed up for your account, we sent you an email for account activation.")),
                    {}};
    const QString word = localized(QStringLiteral("whitelisted"));
    const QString ending = localized(QStringLiteral("is %@, then resend the activation email. \n \nIf you still don't receive it, talk to "
                                                    "your IT admin or use a different email."));
    const QString lead = localized(QStringLiteral("Activate your account by clicking the link in the email, and double check your spam "
                                                  "folder. If you did not receive it, make sure"));
    const QString start = lead + QLatin1Char(' ') + sites.supportEmail + QLatin1Char(' ');
    const qsizetype placeholder = ending.indexOf(QLatin1String("%@"));
    // With the English ending, %@ is at 3, so the link starts three characters after the end of
    // start and covers the 11 letters of "whitelisted". Without a placeholder, -1 is passed and no
    // link is made.
    layout.activation = linkedAt(start + QString(ending).replace(QLatin1String("%@"), word), placeholder < 0 ? -1 : start.size() + placeholder,
                                 word.size(), sites.emailAllowListURL);
    layout.textAlignment = Qt::AlignLeft;
}

}  // namespace

VerifyLayout VerifyLayout::forAccount(unsigned accountType, const std::optional<QString>& email, const WebSites& sites) {
    VerifyLayout layout;
    layout.youngLearner = isYoungLearner(accountType);
    if (layout.youngLearner)
        youngLearnerTexts(layout, email, sites);
    else
        activationTexts(layout, email, sites);
    const QString question = localized(QStringLiteral("Don't see the email?"));
    const QString action = localized(QStringLiteral("Resend email."));
    // The link begins after the question and one space: in English the question has 20 characters,
    // so the link starts at 21 and is 13 long. Its address is an internal marker that
    // VerifyViewController::linkTapped compares, not a page.
    layout.resend = {question + QLatin1Char(' ') + action, {{QUrl(resendLink), int(question.size() + 1), int(action.size())}}};
    // Only titles that are still empty get a default, so this must follow the text builders.
    if (layout.skipTitle.isEmpty()) layout.skipTitle = localized(QStringLiteral("Continue Without an Account"));
    if (layout.verifyTitle.isEmpty()) layout.verifyTitle = localized(QStringLiteral("Sign In"));
    return layout;
}

}  // namespace kuldar
