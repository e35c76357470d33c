/*
 * Turns a list of refusals into one alert with a single button, one line of text for each refused
 * file.
 */
#include "app/programs/screens/ImportRefusalAlert.h"

#include "app/platform/StringTable.h"
#include "app/ui/alerts/GenericAlertViewController.h"

#include <QStringList>

namespace kuldar {

QString ImportRefusalAlert::title() { return localized(QStringLiteral("Not Imported")); }

QString ImportRefusalAlert::message(const QList<ProgramImporter::Refusal>& refusals) {
    QStringList lines;
    // Both values go into one arg() call, which fills the places in a single pass. A file name
    // that itself contains "%2" is therefore kept as it is.
    for (const ProgramImporter::Refusal& refusal : refusals)
        lines.append(localized(QStringLiteral("\u201C%1\u201D could not be imported. %2")).arg(refusal.fileName, refusal.reason));
    return lines.join(QLatin1Char('\n'));
}

void ImportRefusalAlert::show(ViewController& screen, const QList<ProgramImporter::Refusal>& refusals) {
    // With nothing refused no alert appears, so callers may pass their list unchecked.
    if (refusals.isEmpty()) return;
    GenericAlertViewController* alert = GenericAlertViewController::singleButtonAlertControllerWithTitle(
        title(), message(refusals), {}, AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default));
    alert->showFromViewController(&screen, nullptr);
}

}  // namespace kuldar
