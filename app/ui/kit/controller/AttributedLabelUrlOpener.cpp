/*
 * Connects labels' link signals to one slot, which filters each URL through isOpenable() before
 * handing it to LinkOpener.
 */
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"

#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/controller/LinkOpener.h"

#include <QWidget>

namespace kuldar {

AttributedLabelUrlOpener::AttributedLabelUrlOpener(QObject* parent) : QObject(parent) {}

void AttributedLabelUrlOpener::setAsDelegateOf(AttributedLabel& label) {
    // UniqueConnection keeps a second call for the same label from opening each link twice; it
    // needs a member function here, not a lambda.
    connect(&label, &AttributedLabel::linkTapped, this, &AttributedLabelUrlOpener::attributedLabelDidSelectLink,
            Qt::UniqueConnection);
}

bool AttributedLabelUrlOpener::isOpenable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

// Run from the signal, sender() is the tapped label; called directly it is null, and so is the
// widget passed on.
bool AttributedLabelUrlOpener::attributedLabelDidSelectLink(const QUrl& url) {
    if (!isOpenable(url)) {
        qWarning("A legal text's link was not opened: only web links are, and this one is \"%s\"",
                 qPrintable(url.scheme().isEmpty() ? QStringLiteral("without a scheme") : url.scheme() + QStringLiteral(":")));
        return false;
    }
    // A page this configuration has no address for is told, not opened into nothing.
    return LinkOpener::open(url, qobject_cast<QWidget*>(sender()));
}

}  // namespace kuldar
