#pragma once

#include "app/classes/activities/ClassroomSectionHeaderViewControllerDelegate.h"
#include "app/platform/ViewController.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QLabel>
#include <QPointer>

#include <functional>
#include <optional>

namespace kuldar {

class Button;
class CircleView;

// The class banner above a class-code student's screens: the greeting with the student's name,
// the title of the screen's content, and the activity-code and QR-code buttons, whose taps go to
// the delegate. The QR part is hidden where no camera can be used. Main thread only.
class ClassroomSectionHeaderViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int preferredHeight = 132;
    static constexpr double bannerCornerRadius = 9;
    static constexpr double activityCodeCornerRadius = 24;

    explicit ClassroomSectionHeaderViewController(QWidget* parent = nullptr);

    QWidget* helloBannerBackground() const { return helloBannerBackground_; }
    QLabel* headerLabel() const { return headerLabel_; }
    QLabel* helloBannerLabel() const { return helloBannerLabel_; }
    Button* activityCodeButton() const;
    Button* qrButton() const;
    CircleView* qrView() const;

    std::optional<QString> sectionTitle;
    ClassroomSectionHeaderViewControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ClassroomSectionHeaderViewControllerDelegate* delegate) { delegate_.set(delegate); }
    // Whether a camera can be used; the application's answer unless a test says otherwise.
    void setCameraCheck(std::function<bool()> isCameraAPIAvailable) { isCameraAPIAvailable_ = std::move(isCameraAPIAvailable); }

    void activityCodeTapped();
    void qrButtonTapped();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillGreeting();

    QPointer<QWidget> helloBannerBackground_;
    QPointer<QLabel> headerLabel_;
    QPointer<QLabel> helloBannerLabel_;
    QPointer<Button> activityCodeButton_;
    QPointer<Button> qrButton_;
    QPointer<CircleView> qrView_;
    WeakDelegate<ClassroomSectionHeaderViewControllerDelegate> delegate_;
    std::function<bool()> isCameraAPIAvailable_;
};

}  // namespace kuldar
