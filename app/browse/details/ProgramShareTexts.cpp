/*
 * Builds the wording for sharing a program from two stored values, the service's base address and
 * its web host. fromConfiguration derives both from the configured API address; programAddress and
 * downloadPage then turn them into links, which the plain and HTML texts insert into localized
 * sentences.
 */
#include "app/browse/details/ProgramShareTexts.h"

#include "app/content/records/ContentModel.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/foundation/config/ConfigManager.h"

#include <QUrl>

namespace kuldar {

namespace {
const QString applicationName = QStringLiteral("Kuldar Quev");
}  // namespace

ProgramShareTexts ProgramShareTexts::fromConfiguration() {
    ConfigManager& config = ConfigManager::sharedInstance();
    const QString api = config.serverAPIURLString().value_or(QString());
    // Cuts exactly the six characters of "api/v1", so a base ending in "/api/v1" keeps the slash
    // that programAddress relies on when it appends "remixes/". An address with another ending is
    // used whole.
    const QString base = api.endsWith(QStringLiteral("api/v1")) ? api.chopped(6) : api;
    return ProgramShareTexts(base, QUrl(base).host());
}

QString ProgramShareTexts::downloadPage() const { return QStringLiteral("https://%1/d/").arg(webHost_); }

QString ProgramShareTexts::programAddress(const ContentModel& content) const {
    return serverBase_ + QStringLiteral("remixes/") + ServicePaths::segment(content.identifier().value_or(QString()));
}

QString ProgramShareTexts::plainText(const ContentModel& content) const {
    // The arguments follow the order of the %@ marks in the English text: title, program address,
    // download page.
    return localizedFormat(localized(QStringLiteral("The \"%@\" Program was shared with you: %@\n\nDownload the app at %@")),
                           {content.title().value_or(QString()), programAddress(content), downloadPage()});
}

// The title comes from whoever wrote the program: it is shown as text, never read as markup.
QString ProgramShareTexts::htmlText(const ContentModel& content, bool showOpenFileCopy) const {
    const QString title = content.title().value_or(QString()).toHtmlEscaped();
    const QString page = downloadPage().toHtmlEscaped();
    // With the file attached this text returns early, so not even a public program gets a web link
    // here.
    if (showOpenFileCopy)
        return localizedFormat(localized(QStringLiteral("<html><body>The \"%@\" Program was shared with you. Click the attachment to open "
                                                        "it in the %@ app.<br><br><a href=\"%@\">Download the app</a></body></html>")),
                               {title, applicationName, page});
    QString publicLink;
    // For a program that is not public the link stays empty and its address does not appear in the
    // mail.
    if (content.isPublic())
        publicLink = localizedFormat(localized(QStringLiteral("You can also view the program on the <a href=%@>website</a>.")),
                                     {QStringLiteral("\"%1/\"").arg(programAddress(content).toHtmlEscaped())});
    // publicLink goes in as finished markup and must not be escaped again; its parts were escaped
    // above, and its href quotes come from the argument, not from the localized text.
    return localizedFormat(localized(QStringLiteral("<html><body>The \"%@\" Program was shared with you: %@<br><br><a href=\"%@\">Download "
                                                    "the app</a></body></html>")),
                           {title, publicLink, page});
}

QString ProgramShareTexts::htmlSubject() {
    return localizedFormat(localized(QStringLiteral("%@: A Program was shared with you")), {applicationName});
}

}  // namespace kuldar
