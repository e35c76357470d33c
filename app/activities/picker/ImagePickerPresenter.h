#pragma once

#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/pickers/AccessibleAssetPickerViewController.h"
#include "app/ui/popups/pickers/AccessibleAssetPickerViewControllerDelegate.h"
#include "app/ui/popups/pickers/ImagePickerPresenterDelegate.h"
#include "app/ui/popups/pickers/ImagePickerPresenting.h"

#include <QPointer>
#include <QStringList>

namespace kuldar {

class GenericAlertViewController;
class ViewController;

// Lets the user pick one photo or video. The desktop's photo library is the folder the user
// shared (PhotoLibrary), and the access the application has to it is whether that folder can be
// read: while it can, the application's own grid of it is shown (a popover at the element on the
// tablet idiom, which the desktop is, where a click outside cancels; full-window otherwise) with
// the kinds asked for (images and movies: every file; images; movies). Without it the access
// alert offers to choose a folder ("Open Settings"). The delegate (held weakly) hears exactly once
// per picking: the picked file's path, a cancellation, or that the user went to choose a folder.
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
    GenericAlertViewController* accessAlert() const;

private:
    void showAssetPicker();
    void showAccessAlert();
    void openSettings();
    // The one report of this picking; later ones are dropped.
    void reportCancel();
    bool takeReport();

    QPointer<ViewController> presenting_;
    QPointer<QWidget> presentingElement_;
    WeakDelegate<ImagePickerPresenterDelegate> delegate_;
    QStringList mediaTypes_;
    QPointer<AccessibleAssetPickerViewController> assetPicker_;
    QPointer<GenericAlertViewController> accessAlert_;
    bool reported_ = true;
};

}  // namespace kuldar
