/*
 * Extends the picture card with a text button that hands an address to the link opener.
 * Construction runs from the base card through the picture card to this class, which fixes the
 * order of the widgets in the shared extras layout. The button is created and connected at once
 * but gets its title in viewDidLoad, and the address stays plain text until a click parses it.
 */
#include "app/ui/alerts/GenericAlertViewControllerImageUrl.h"

#include "app/ui/kit/controller/LinkOpener.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"

#include <QUrl>
#include <QVBoxLayout>

namespace kuldar {

GenericAlertViewControllerImageUrl* GenericAlertViewControllerImageUrl::singleButtonAlertControllerWithTitle(
    const QString& title, const QString& message, const Image& image, const QString& urlTitle, const QString& urlString,
    DismissBlock dismissBlock, AlertActionPtr primaryAction) {
    auto* alert = new GenericAlertViewControllerImageUrl(title, message, image, urlTitle, urlString, std::move(dismissBlock));
    alert->setPrimaryAction(std::move(primaryAction));
    // Keeps the card to one action button: without a cancel action, this style makes no second
    // button, while the stacked one would make an untitled one.
    alert->setAlertStyle(GenericAlertStyleSideBySide);
    return alert;
}

GenericAlertViewControllerImageUrl* GenericAlertViewControllerImageUrl::singleButtonAlertControllerWithTitle(
    const QString& title, const QTextDocument* attributedMessage, const Image& image, const QString& urlTitle,
    const QString& urlString, DismissBlock dismissBlock, AlertActionPtr primaryAction) {
    auto* alert =
        new GenericAlertViewControllerImageUrl(title, attributedMessage, image, urlTitle, urlString, std::move(dismissBlock));
    alert->setPrimaryAction(std::move(primaryAction));
    alert->setAlertStyle(GenericAlertStyleSideBySide);
    return alert;
}

GenericAlertViewControllerImageUrl::GenericAlertViewControllerImageUrl(const QString& title, const QString& message,
                                                                       const Image& image, const QString& urlTitle,
                                                                       const QString& urlString, DismissBlock dismissBlock,
                                                                       QWidget* parent)
    : GenericAlertViewControllerImage(title, message, image, std::move(dismissBlock), parent),
      urlTitle_(urlTitle),
      urlString_(urlString) {
    // The picture card's constructor has already added its image view, so the button lands below
    // the picture.
    addUrlButton();
}

GenericAlertViewControllerImageUrl::GenericAlertViewControllerImageUrl(const QString& title,
                                                                       const QTextDocument* attributedMessage,
                                                                       const Image& image, const QString& urlTitle,
                                                                       const QString& urlString, DismissBlock dismissBlock,
                                                                       QWidget* parent)
    : GenericAlertViewControllerImage(title, attributedMessage, image, std::move(dismissBlock), parent),
      urlTitle_(urlTitle),
      urlString_(urlString) {
    addUrlButton();
}

void GenericAlertViewControllerImageUrl::addUrlButton() {
    urlButton_ = new Button(this);
    urlButton_->setObjectName(QStringLiteral("urlButton"));
    urlButton_->setTitleFont(TrovFont::mediumTrovFontOfSize(16));
    urlButton_->setTitleColor(QColor(TrovColor::quevBlue()));
    // The click does not pass through closeThenRun, so it neither dismisses the card nor uses up
    // the single tap that the action buttons share.
    connect(urlButton_, &Button::clicked, this, [this] { pressedUrlButton(); });
    extrasLayout()->addWidget(urlButton_, 0, Qt::AlignHCenter);
}

void GenericAlertViewControllerImageUrl::viewDidLoad() {
    // Fills and sizes the picture; without this call the card would show only the link button in
    // its extras.
    GenericAlertViewControllerImage::viewDidLoad();
    urlButton_->setTitle(urlTitle_);
}

void GenericAlertViewControllerImageUrl::pressedUrlButton() {
    // Strict parsing rejects a malformed address instead of repairing it: a text ending in "50%"
    // is invalid here, where Qt's tolerant mode would turn the ending into "50%25". A rejected
    // text makes the click do nothing.
    const QUrl url(urlString_, QUrl::StrictMode);
    if (url.isValid() && !url.isEmpty()) LinkOpener::open(url, urlButton_);
}

}  // namespace kuldar
