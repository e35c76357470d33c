#pragma once

#include "app/ui/alerts/GenericAlertViewControllerImage.h"

namespace kuldar {

// The alert card with a picture and, under it, a link button that opens an address outside the
// application; the card stays while the link opens.
class GenericAlertViewControllerImageUrl : public GenericAlertViewControllerImage {
    Q_OBJECT
public:
    static GenericAlertViewControllerImageUrl* singleButtonAlertControllerWithTitle(
        const QString& title, const QString& message, const Image& image, const QString& urlTitle, const QString& urlString,
        DismissBlock dismissBlock, AlertActionPtr primaryAction);
    static GenericAlertViewControllerImageUrl* singleButtonAlertControllerWithTitle(
        const QString& title, const QTextDocument* attributedMessage, const Image& image, const QString& urlTitle,
        const QString& urlString, DismissBlock dismissBlock, AlertActionPtr primaryAction);

    GenericAlertViewControllerImageUrl(const QString& title, const QString& message, const Image& image,
                                       const QString& urlTitle, const QString& urlString, DismissBlock dismissBlock,
                                       QWidget* parent = nullptr);
    GenericAlertViewControllerImageUrl(const QString& title, const QTextDocument* attributedMessage, const Image& image,
                                       const QString& urlTitle, const QString& urlString, DismissBlock dismissBlock,
                                       QWidget* parent = nullptr);

    Button* urlButton() const { return urlButton_; }
    const QString& urlTitle() const { return urlTitle_; }
    const QString& urlString() const { return urlString_; }

    // Opens the link; a text that is no valid address opens nothing.
    void pressedUrlButton();

protected:
    void viewDidLoad() override;

private:
    void addUrlButton();

    Button* urlButton_ = nullptr;
    QString urlTitle_;
    QString urlString_;
};

}  // namespace kuldar
