#pragma once

#include "app/activities/media/PhotoGalleryViewControllerDelegate.h"
#include "app/content/records/DisplayPhoto.h"
#include "app/platform/ViewController.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QRect>

class QLabel;
class QToolButton;

namespace kuldar {

class AnimatedImageView;

// The full-screen photo viewer of one photo: black, the photo fitted in it (an animated GIF
// plays), zooming out of the view it was opened from, a close button at the top left and the
// title its delegate gives (none shows no title). The photo may come later: updatePhoto shows it.
// The close button asks the screen that presents it (or its stack) to take it away; the delegate
// hears before and after.
//
// Main thread only.
class PhotoGalleryViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int closeButtonSize = 44;

    explicit PhotoGalleryViewController(const DisplayPhoto& initialPhoto, PhotoGalleryViewControllerDelegate* delegate,
                                        QWidget* parent = nullptr);

    const DisplayPhoto& photo() const { return photo_; }
    // The photo changed (its picture or bytes have arrived).
    void updatePhoto(const DisplayPhoto& photo);
    void closeTapped();

    AnimatedImageView* imageView() const { return imageView_; }
    QToolButton* closeButton() const { return closeButton_; }
    QLabel* titleLabel() const { return titleLabel_; }
    // Where the zoom started, in this screen's coordinates (empty when it had no view to start from).
    QRect zoomStart() const { return zoomStart_; }

protected:
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPhoto();
    QRect photoFrame() const;

    DisplayPhoto photo_;
    WeakDelegate<PhotoGalleryViewControllerDelegate> delegate_;
    AnimatedImageView* imageView_;
    QToolButton* closeButton_;
    QLabel* titleLabel_;
    QRect zoomStart_;
    bool zoomed_ = false;
};

}  // namespace kuldar
