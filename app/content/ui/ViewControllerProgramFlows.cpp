/*
 * Asks for a program's name and, building on that, copies a program under the entered name.
 * shouldCopyProgram opens the text-entry dialog through showRenameDialogWithTitle; the saved name
 * goes to copyProgram, whose future ends in copied or copyFailed. The steps run one after another
 * with the event loop in between, so the screen may be destroyed at each gap. It is therefore held
 * in a QPointer and tested again in each callback.
 */
#include "app/content/ui/ViewControllerProgramFlows.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentManager.h"
#include "app/content/edits/ProgramIcons.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/ViewController.h"
#include "app/ui/alerts/TextEntryViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/alerts/ViewControllerToast.h"
#include "app/ui/kit/hud/ProgressHud.h"

#include <QCoreApplication>
#include <QPointer>

namespace kuldar {

namespace {

constexpr qint64 programNameLimit = 200;

// A property is left out when its word, or the copy's identifier, is missing; the event is sent
// all the same.
void reportCopy(const ProgramModelPtr& copy) {
    QVariantMap properties;
    const std::optional<QString> from = Analytics::word(&PropertyKey::from);
    const std::optional<QString> details = Analytics::word(&PropertyValue::programDetails);
    if (from && details) properties.insert(*from, *details);
    const std::optional<QString> programId = Analytics::word(&PropertyKey::programId);
    if (programId && copy && copy->identifier()) properties.insert(*programId, *copy->identifier());
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::programDuplicated), properties);
}

// The copy's outcome, also when the screen has gone meanwhile: the HUD is the process's, so it
// must not stay up.
void copied(const QPointer<ViewController>& screen, const ProgramModelPtr& copy) {
    reportCopy(copy);
    if (screen) stopActivity(*screen);
    else ProgressHud::dismiss();
    // A null copy gives an empty image, and the toast then shows its text alone.
    const QImage icon = copy ? ProgramIcons::canvasIcon(*copy).rendered() : QImage();
    if (screen) showToast(*screen, localized(QStringLiteral("Copied to My Programs")), icon);
}

// Takes failures and cancellations alike, since either would otherwise leave the activity HUD up.
void copyFailed(const QPointer<ViewController>& screen, const std::optional<Error>& error) {
    if (screen) showError(*screen, error);
    else ProgressHud::dismiss();
}

void copyProgram(const QPointer<ViewController>& screen, const ProgramModelPtr& program, const QString& name) {
    if (!screen) return;
    startActivityWithText(*screen, localized(QStringLiteral("Copying Program...")));
    // The handlers are bound to the application object rather than the screen, because they must
    // also run once the screen has gone: the copy is still reported and the HUD closed.
    QObject* context = QCoreApplication::instance();
    Futures::handle(
        ContentManager::sharedInstance().duplicateProgram(program, name), context,
        [screen](const ProgramModelPtr& copy) { copied(screen, copy); }, [screen](const Error& error) { copyFailed(screen, error); },
        [screen] { copyFailed(screen, Futures::cancellationError()); });
}

}  // namespace

void showRenameDialogWithTitle(ViewController& screen, const QString& title, const QString& startingName,
                               std::function<void(const QString& name)> completion, std::function<void()> cancel) {
    const QPointer<ViewController> guard(&screen);
    TextEntryConfiguration configuration;
    configuration.title = title.isEmpty() ? localized(QStringLiteral("Name Your Program")) : title;
    configuration.text = startingName;
    configuration.limit = programNameLimit;
    configuration.numberOfLines = 1;
    configuration.cancelButton = localized(QStringLiteral("Cancel"));
    configuration.confirmButton = localized(QStringLiteral("Save"));
    // Both blocks pass their callback on as the completion of dismiss, so it runs with the dialog
    // closed and may put up something of its own, as the copy flow does with its HUD. If the
    // screen has gone, neither callback runs.
    configuration.cancelBlock = [guard, cancel = std::move(cancel)](TextEntryViewController&) {
        if (!guard) return;
        guard->dismiss(false, [cancel] {
            if (cancel) cancel();
        });
    };
    configuration.confirmBlock = [guard, completion = std::move(completion)](TextEntryViewController&, const QString& text) {
        if (!guard) return;
        // The text is captured by value because the reference is only good during this call.
        guard->dismiss(false, [completion, text] {
            if (completion) completion(text);
        });
    };
    TextEntryViewController::createAndPresentFromViewController(&screen, configuration);
}

void showRenameDialogWithTitle(ViewController& screen, const QString& title, const QString& startingName,
                               std::function<void(const QString& name)> completion) {
    showRenameDialogWithTitle(screen, title, startingName, std::move(completion), {});
}

void shouldCopyProgram(ViewController& screen, const ProgramModelPtr& program, QObject*) {
    if (!program) return;
    // A program without a title gives the bare prefix, while one called "Maze" gives "Copy of
    // Maze".
    const QString startingName = localizedFormat(QStringLiteral("Copy of %@"), {program->title().value_or(QString())});
    const QPointer<ViewController> guard(&screen);
    // No cancel block is passed, so cancelling just closes the dialog and nothing is copied.
    showRenameDialogWithTitle(screen, QString(), startingName,
                              [guard, program](const QString& name) { copyProgram(guard, program, name); });
}

}  // namespace kuldar
