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

// The full-screen photo viewer: black, one photo at a time fitted in it (an animated GIF plays),
// zooming out of the view it was opened from, a close button at the top left and the title its
// delegate gives (none shows no title). With several photos, arrows at the sides (and the arrow
// keys) go to the previous and next one. Photos may come later: updatePhoto shows the one of the
// same index. The close button asks the screen that presents it (or its stack) to take it away;
// the delegate hears before and after.
//
// Main thread only.
class PhotoGalleryViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int closeButtonSize = 44;

    explicit PhotoGalleryViewController(const DisplayPhoto& initialPhoto, PhotoGalleryViewControllerDelegate* delegate,
                                        QWidget* parent = nullptr);
    // The photos in order (each with its place as index), opened at `initialIndex`.
    PhotoGalleryViewController(const QList<DisplayPhoto>& photos, int initialIndex, PhotoGalleryViewControllerDelegate* delegate,
                               QWidget* parent = nullptr);

    // The photo shown.
    const DisplayPhoto& photo() const { return photos_.at(currentIndex_); }
    const QList<DisplayPhoto>& photos() const { return photos_; }
    int currentIndex() const { return currentIndex_; }
    // The photo of that index changed (its picture or bytes have arrived).
    void updatePhoto(const DisplayPhoto& photo);
    void showPhotoAtIndex(int index);
    void closeTapped();
    QToolButton* previousButton() const { return previousButton_; }
    QToolButton* nextButton() const { return nextButton_; }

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
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPhoto();
    QRect photoFrame() const;

    QToolButton* arrowButton(bool next);

    QList<DisplayPhoto> photos_;
    int currentIndex_ = 0;
    WeakDelegate<PhotoGalleryViewControllerDelegate> delegate_;
    AnimatedImageView* imageView_;
    QToolButton* closeButton_;
    QToolButton* previousButton_;
    QToolButton* nextButton_;
    QLabel* titleLabel_;
    QRect zoomStart_;
    bool zoomed_ = false;
};

}  // namespace kuldar
