#pragma once

#include "app/ui/popups/special/ShareDestination.h"
#include "app/ui/popups/special/ShareItem.h"

#include <QList>
#include <QUrl>

#include <memory>

class QWidget;

namespace kuldar {

// What a share offers on this desktop, in place of a system share sheet: "Save As…" keeps the
// files (the export picker), "Copy" puts the text on the clipboard, "E-mail" opens a new mail
// with the subject and the text (a mail link carries neither markup nor attachments). An action
// is offered only when the items give it something, and not when the caller excluded its
// destination: mail -> E-mail, messaging -> Copy, nearby transfer -> Save As….
class ShareMenu {
public:
    enum class Action { SaveAs, Copy, Email };

    explicit ShareMenu(QList<std::shared_ptr<const ShareItem>> items, QList<ShareDestination> excluded = {});

    // The actions on offer, in the menu's order.
    QList<Action> actions() const;
    static QString title(Action action);
    // False when the action is not on offer or nothing took it (no mail program, say).
    bool perform(Action action, QWidget* presenter) const;
    // The menu under the pointer, over `presenter`; a single action runs at once, no menu for
    // one choice. Returns at once; false when there is nothing to offer.
    static bool present(const std::shared_ptr<const ShareMenu>& menu, QWidget* presenter);

    // What the actions hand on.
    QList<QUrl> files() const;
    QString text() const;
    QString subject() const;
    QUrl mailLink() const;

private:
    static ShareDestination destinationOf(Action action);
    QList<QVariant> itemsFor(ShareDestination destination) const;

    QList<std::shared_ptr<const ShareItem>> items_;
    QList<ShareDestination> excluded_;
};

}  // namespace kuldar
