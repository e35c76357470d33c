#pragma once

#include "app/activities/media/UploadSelected.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/presentation/ModalViewController.h"

class QLabel;

namespace kuldar {

class SolidButton;

// The first choice of handing in work for an activity: media, or one of the learner's own
// programs (only when there is one; otherwise "No Programs" says why). The delegate decides
// what follows. Main thread only.
class UploadYourWorkViewController : public ModalViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("UploadYourWorkViewController");
    static constexpr QSize contentSize{300, 260};
    static constexpr double cornerRadius = 4;

    explicit UploadYourWorkViewController(QWidget* parent = nullptr);

    UploadSelected* delegate() const { return delegate_.get(); }
    void setDelegate(UploadSelected* delegate) { delegate_.set(delegate); }
    SolidButton* mediaButton() const { return mediaButton_; }
    SolidButton* programButton() const { return programButton_; }
    SolidButton* cancelButton() const { return cancelButton_; }

    void uploadMediaTapped(QObject* sender);
    void uploadProgramTapped(QObject* sender);
    void cancelTapped();

    StatusBarStyle preferredStatusBarStyle() const override;
    // Whether the store holds a program of the learner's own.
    static bool hasOwnProgram();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The title takes the popups' title colour of the current style.
    void styleDidChange();

    QLabel* titleLabel_ = nullptr;
    SolidButton* mediaButton_ = nullptr;  // children of the screen
    SolidButton* programButton_ = nullptr;
    SolidButton* cancelButton_ = nullptr;
    WeakDelegate<UploadSelected> delegate_;
};

}  // namespace kuldar
