/*
 * Declares an alert card that keeps its own picture and the view that shows it. The view exists
 * from construction, while the picture reaches it only in viewDidLoad, so the image is stored in
 * between. Derived cards can add their own widgets after the picture and extend viewDidLoad.
 */
#pragma once

#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/views/Image.h"

namespace kuldar {

class ImageView;

// The alert card with a picture under the message, shown at its own size in points.
class GenericAlertViewControllerImage : public GenericAlertViewController {
    Q_OBJECT
public:
    // Returns a card that has no parent and is not on screen yet; showing it is left to the
    // caller.
    static GenericAlertViewControllerImage* singleButtonAlertControllerWithTitle(const QString& title, const QString& message,
                                                                                 const Image& image,
                                                                                 DismissBlock dismissBlock,
                                                                                 AlertActionPtr primaryAction);
    static GenericAlertViewControllerImage* singleButtonAlertControllerWithTitle(const QString& title,
                                                                                 const QTextDocument* attributedMessage,
                                                                                 const Image& image,
                                                                                 DismissBlock dismissBlock,
                                                                                 AlertActionPtr primaryAction);

    // Sets neither actions nor a button style, unlike the factories; who constructs a card
    // directly sets them afterwards.
    GenericAlertViewControllerImage(const QString& title, const QString& message, const Image& image,
                                    DismissBlock dismissBlock, QWidget* parent = nullptr);
    GenericAlertViewControllerImage(const QString& title, const QTextDocument* attributedMessage, const Image& image,
                                    DismissBlock dismissBlock, QWidget* parent = nullptr);

    ImageView* imageView() const { return imageView_; }
    const Image& image() const { return image_; }

protected:
    // An override has to call this one, or the image view stays empty and without its fixed size.
    void viewDidLoad() override;

private:
    void addImageView();

    ImageView* imageView_ = nullptr;
    // A member of its own, since the constructors take the image by reference and it is needed
    // again in viewDidLoad.
    Image image_;
};

}  // namespace kuldar
