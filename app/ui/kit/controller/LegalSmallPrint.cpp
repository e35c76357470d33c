/*
 * Joins a data notice and an agreement sentence into one text, writes it into a label's document,
 * then searches that text for the three policy names to make them bold and linked. The names are
 * translated on their own and substituted into the sentence, so the same strings serve afterwards
 * as search keys. The overload without sites takes them from the shared configuration and hands
 * over to the other.
 */
#include "app/ui/kit/controller/LegalSmallPrint.h"

#include "app/platform/AttributedLabel.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QTextCursor>
#include <QTextDocument>

namespace kuldar {

namespace {

// `firstScreen` takes precedence: `isEducator` has no effect while it is true. All three sentences
// number their arguments in the order terms, privacy policy, Quev privacy policy, which must match
// the list passed to localizedFormat.
QString agreement(bool firstScreen, bool isEducator) {
    if (firstScreen) return QStringLiteral("By continuing, you agree to our %1$@, %2$@, and %3$@.");
    if (isEducator)
        return QStringLiteral(
            "By submitting, you confirm that you are authorized by your school and have any other applicable required "
            "consent to create accounts on behalf of your students. You also confirm that you agree to our\u00A0%1$@\u00A0and "
            "acknowledge the %2$@ and %3$@.");
    return QStringLiteral("By submitting, you agree to our %1$@, %2$@, and %3$@.");
}

QString dataNotice() {
    return localized(QStringLiteral(
        "Kuldar Quev stores and processes data in the United States. If you create an account, you consent to this "
        "storage and processing of data. If you do not consent, you can use much of the app's functionality without "
        "creating an account by choosing \"Quick Start\" from the sign in screens."));
}

}  // namespace

void LegalSmallPrint::configureSmallPrintLabelForFirstScreen(AttributedLabel& label, bool firstScreen, bool isEducator,
                                                             const WebSites& sites) {
    label.setLinkStyle({QColor(Qt::white), false});
    label.setActiveLinkStyle({TrovColor::quevGray(), false});

    const QString terms = localized(QStringLiteral("Terms of Use"));
    const QString privacy = localized(QStringLiteral("Privacy Policy"));
    const QString quevPrivacy = localized(QStringLiteral("Quev Privacy Policy"));
    const QString sentence = localizedFormat(agreement(firstScreen, isEducator), {terms, privacy, quevPrivacy});
    const QString text = formatString(QStringLiteral("%1$@\n\n%2$@"), {dataNotice(), sentence});

    // Offsets found in `text` are used below as document positions, so the text has to start at
    // position 0 of an emptied document. Each line break becomes one paragraph separator, which
    // still counts as one position.
    label.clear();
    QTextCharFormat body;
    body.setFont(TrovFont::regularTrovFontOfSize(13));
    body.setForeground(QColor(Qt::white));
    QTextCursor cursor(label.document());
    cursor.insertText(text, body);

    const std::pair<QString, QString> links[] = {
        {quevPrivacy, QStringLiteral("/child-policy")}, {terms, QStringLiteral("/terms")}, {privacy, QStringLiteral("/privacy")}};
    QTextCharFormat bold;
    bold.setFont(TrovFont::boldTitleTrovFontOfSize(13));
    for (const auto& [linkText, path] : links) {
        // "Privacy Policy" also occurs inside "Quev Privacy Policy". indexOf returns the first
        // match, which is the separate link in the English sentences because %2$@ stands before
        // %3$@.
        const qsizetype at = text.indexOf(linkText);
        // A name that is not in the text gives -1, and an empty one would match at 0; neither has
        // anything to format.
        if (at < 0 || linkText.isEmpty()) continue;
        cursor.setPosition(int(at));
        cursor.setPosition(int(at + linkText.size()), QTextCursor::KeepAnchor);
        // Merging changes the font but keeps the white foreground, because `bold` sets no colour.
        cursor.mergeCharFormat(bold);
        if (sites.productHost.isEmpty()) continue;
        QUrl page;
        page.setScheme(QStringLiteral("https"));
        page.setHost(sites.productHost);
        page.setPath(path);
        label.addLink(page, int(at), int(linkText.size()));
    }
}

void LegalSmallPrint::configureSmallPrintLabelForFirstScreen(AttributedLabel& label, bool firstScreen, bool isEducator) {
    configureSmallPrintLabelForFirstScreen(label, firstScreen, isEducator, ConfigManager::sharedInstance().webSites());
}

}  // namespace kuldar
