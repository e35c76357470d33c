/*
 * Turns a list of share items into at most three actions and runs the chosen one. The items are
 * asked per destination through itemsFor(); files() keeps the local URLs, text() joins the strings
 * and subject() takes the first that is not empty. actions() derives the offer from these, and
 * both present() and perform() rely on it. Nothing is cached: the items are asked again at each
 * call.
 */
#include "app/ui/popups/special/ShareMenu.h"

#include "app/platform/StringTable.h"
#include "app/platform/UrlOpener.h"
#include "app/ui/popups/special/DocumentExportPicker.h"
#include "app/ui/popups/special/ShareClipboard.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace kuldar {

ShareMenu::ShareMenu(QList<std::shared_ptr<const ShareItem>> items, QList<ShareDestination> excluded)
    : items_(std::move(items)), excluded_(std::move(excluded)) {}

ShareDestination ShareMenu::destinationOf(Action action) {
    switch (action) {
    case Action::SaveAs: return ShareDestination::NearbyTransfer;
    case Action::Copy: return ShareDestination::Messaging;
    case Action::Email: return ShareDestination::Mail;
    }
    // None of the three actions stands for Posting, so excluding that destination removes nothing
    // from the menu.
    return ShareDestination::Posting;
}

QString ShareMenu::title(Action action) {
    switch (action) {
    case Action::SaveAs: return localized(QStringLiteral("Save As…"));
    case Action::Copy: return localized(QStringLiteral("Copy"));
    case Action::Email: return localized(QStringLiteral("E-mail"));
    }
    return {};
}

QList<QVariant> ShareMenu::itemsFor(ShareDestination destination) const {
    QList<QVariant> given;
    for (const auto& item : items_) {
        // A null item counts as one that gives nothing.
        const QVariant value = item ? item->itemForActivity(destination) : QVariant();
        if (value.isValid()) given.append(value);
    }
    return given;
}

QList<QUrl> ShareMenu::files() const {
    QList<QUrl> urls;
    // The type is checked before toUrl() because a QVariant holding a string would convert to a
    // URL too.
    for (const QVariant& value : itemsFor(ShareDestination::NearbyTransfer))
        if (value.typeId() == QMetaType::QUrl && value.toUrl().isLocalFile()) urls.append(value.toUrl());
    return urls;
}

// The texts a message would carry: mail gets the same, as a mail link cannot hold markup.
QString ShareMenu::text() const {
    QStringList texts;
    for (const QVariant& value : itemsFor(ShareDestination::Messaging))
        if (value.typeId() == QMetaType::QString && !value.toString().isEmpty()) texts.append(value.toString());
    return texts.join(QStringLiteral("\n\n"));
}

QString ShareMenu::subject() const {
    for (const auto& item : items_) {
        const QString subject = item ? item->subjectForActivity(ShareDestination::Mail) : QString();
        if (!subject.isEmpty()) return subject;
    }
    return {};
}

// Subject and body are encoded whole, so no text in them can add a recipient or a field.
QUrl ShareMenu::mailLink() const {
    const QByteArray link = "mailto:?subject=" + QUrl::toPercentEncoding(subject()) + "&body=" + QUrl::toPercentEncoding(text());
    // The link is already encoded and is read as such: a "%26" in the subject stays an escaped
    // ampersand and does not start a new field.
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

QList<ShareMenu::Action> ShareMenu::actions() const {
    QList<Action> offered;
    const bool hasText = !text().isEmpty();
    // Copy and E-mail both hang on the text, so items that give only files offer Save As… alone,
    // even when they have a subject.
    const QList<std::pair<Action, bool>> candidates{{Action::SaveAs, !files().isEmpty()}, {Action::Copy, hasText}, {Action::Email, hasText}};
    for (const auto& [action, given] : candidates)
        if (given && !excluded_.contains(destinationOf(action))) offered.append(action);
    return offered;
}

bool ShareMenu::perform(Action action, QWidget* presenter) const {
    // Refuses an action that is excluded or has nothing to give before the picker, the clipboard
    // or the mail program is touched.
    if (!actions().contains(action)) return false;
    switch (action) {
    // True here says only that the picker was called, not that a file was saved.
    case Action::SaveAs: DocumentExportPicker::shared().presentForExporting(files(), presenter); return true;
    case Action::Copy: ShareClipboard::shared().setText(text()); return true;
    case Action::Email: return UrlOpener::shared().open(mailLink());
    }
    return false;
}

bool ShareMenu::present(const std::shared_ptr<const ShareMenu>& menu, QWidget* presenter) {
    const QList<Action> offered = menu ? menu->actions() : QList<Action>();
    if (offered.isEmpty()) return false;
    // The answer is then the action's own, so a mail link that could not be opened gives false.
    if (offered.size() == 1) return menu->perform(offered.first(), presenter);
    auto* popup = new QMenu(presenter);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QWidget> guardedPresenter(presenter);
    // popup() returns before the user chooses, so the lambda holds a share of the menu to keep it
    // alive, and the guarded pointer reads null if the presenter is deleted meanwhile.
    for (Action action : offered)
        popup->addAction(title(action), popup, [menu, action, guardedPresenter] { menu->perform(action, guardedPresenter); });
    popup->popup(QCursor::pos());
    return true;
}

}  // namespace kuldar
