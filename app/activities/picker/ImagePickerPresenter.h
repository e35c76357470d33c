#pragma once

#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/pickers/AccessibleAssetPickerViewController.h"
#include "app/ui/popups/pickers/AccessibleAssetPickerViewControllerDelegate.h"
#include "app/ui/popups/pickers/ImagePickerPresenterDelegate.h"
#include "app/ui/popups/pickers/ImagePickerPresenting.h"

#include <QPointer>
#include <QStringList>

namespace kuldar {

class ViewController;

// Lets the user pick one photo or video. The desktop's photo library is the folder the user
// shared (PhotoLibrary): while it is there, the application's own grid of it is shown (a
// popover at the element on the tablet idiom, which the desktop is; full-window otherwise);
// without one, a file dialog for files of the kinds. Either way the delegate (held weakly) hears
// the picked file's path, or a cancellation.
class ImagePickerPresenter : public ImagePickerPresenting, public AccessibleAssetPickerViewControllerDelegate {
    Q_OBJECT
public:
    // The grid's size as a popover.
    static constexpr QSize popoverSize{540, 620};

    ImagePickerPresenter(ViewController* presenting, QWidget* presentingElement, ImagePickerPresenterDelegate* delegate,
                         QStringList mediaTypes);
    ~ImagePickerPresenter() override;

    // Registers this presenter as the one screens make.
    static void registerPresenter();

    void show() override;
    void accessibleAssetPickerDidPickAssetWithLocalIdentifier(const std::optional<QString>& localIdentifier) override;

    AccessibleAssetPickerViewController* assetPicker() const { return assetPicker_; }

private:
    void showAssetPicker();
    void showFileDialog();

    QPointer<ViewController> presenting_;
    QPointer<QWidget> presentingElement_;
    WeakDelegate<ImagePickerPresenterDelegate> delegate_;
    QStringList mediaTypes_;
    QPointer<AccessibleAssetPickerViewController> assetPicker_;
};

}  // namespace kuldar
