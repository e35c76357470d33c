/*
 * Turns the acknowledgements file into one long text and hands it to the scrolling text page when
 * the view loads. Reading is kept in static functions, so the text can be had without a page.
 */
#include "app/shell/settings/AcknowledgementsViewController.h"

#include "app/platform/Error.h"
#include "app/platform/JsonFile.h"
#include "app/platform/Resources.h"
#include "app/foundation/core/Macros.h"

#include <QFileInfo>
#include <QJsonArray>

namespace kuldar {

QString AcknowledgementsViewController::acknowledgementsText() { return acknowledgementsText(Resources::path(fileName)); }

QString AcknowledgementsViewController::acknowledgementsText(const QString& path) {
    // A missing file gives the empty text quietly, while one that exists but cannot be read also
    // leaves a warning in the log.
    if (!QFileInfo::exists(path)) return {};
    QJsonObject root;
    try {
        root = JsonFile::readObject(path, QStringLiteral("acknowledgements file"), 0);
    } catch (const Error& error) {
        qWarning("%s", qPrintable(error.message()));
        return {};
    }
    QString text;
    // Qt's JSON getters give empty values instead of failing: a missing or mistyped array means no
    // turns of the loop, and an element that is no object has neither text and is skipped below.
    for (const QJsonValue& element : root.value(QLatin1String("PreferenceSpecifiers")).toArray()) {
        const QJsonValue title = element.toObject().value(QLatin1String("Title"));
        const QJsonValue footer = element.toObject().value(QLatin1String("FooterText"));
        if (!title.isString() || !footer.isString()) continue;
        text += Macros::trovString(title.toString(), QStringLiteral("acknowledgements title")) + QLatin1Char('\n') +
                Macros::trovString(footer.toString(), QStringLiteral("acknowledgements text")) + QStringLiteral("\n\n");
    }
    return text;
}

void AcknowledgementsViewController::viewDidLoad() {
    ScrollingTextViewController::viewDidLoad();
    setDisplayText(acknowledgementsText());
}

}  // namespace kuldar
