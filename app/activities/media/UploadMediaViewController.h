#pragma once

#include "app/activities/media/UploadSelected.h"
#include "app/programs/editing/ProgramEditingViewController.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <memory>

namespace kuldar {

class ActivityModel;
class ModalTransitioningDelegate;
class SolidButton;
class UploadMediaDataSource;
class UploadMediaFooterFade;

// The pop-out form that sends a photo or video with a title to an activity's gallery (or, without
// an activity, as a new shared item): the program form's rows over a fixed footer with Cancel and
// Publish, whose white-out fades as the form's end comes near. Publishing needs media, then a
// title, then the upload checks; a failed upload keeps the form as it was. Leaving asks first.
class UploadMediaViewController : public ProgramEditingViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("UploadMediaViewController");
    static constexpr double footerHeight = 65;
    static constexpr double fadeHeight = 40;
    static constexpr double fadeDistance = 15;
    static constexpr double cornerRadius = 4;

    explicit UploadMediaViewController(QWidget* parent = nullptr);
    ~UploadMediaViewController() override;

    const std::shared_ptr<ActivityModel>& activity() const { return activity_; }
    void setActivity(std::shared_ptr<ActivityModel> activity) { activity_ = std::move(activity); }
    bool isSelfAssigned() const { return isSelfAssigned_; }
    void setIsSelfAssigned(bool selfAssigned) { isSelfAssigned_ = selfAssigned; }
    UploadSelected* delegate() const { return delegate_.get(); }
    void setDelegate(UploadSelected* delegate) { delegate_.set(delegate); }

    UploadMediaDataSource* uploadDataSource() const { return uploadDataSource_.get(); }
    SolidButton* publishButton() const { return publishButton_; }
    SolidButton* cancelButton() const { return cancelButton_; }
    QWidget* footerContainer() const { return footerContainer_; }
    QWidget* footerWhiteOutView() const { return footerWhiteOutView_; }
    double footerAlpha() const { return footerAlpha_; }
    double bottomSpacing() const { return bottomSpacing_; }

    // The card's size over a presenting view of `presenting`.
    static QSize preferredContentSizeFor(const QSize& presenting);
    // The white-out's alpha and the spacing under the form when `distance` is left to scroll of
    // content `contentHeight` high.
    struct FooterLook {
        double alpha;
        double bottomSpacing;
        bool operator==(const FooterLook&) const = default;
    };
    static FooterLook footerLookFor(double distance, double contentHeight);

    // A tap beside the card asks as Cancel does.
    void adoptPopoutDismissal(ModalTransitioningDelegate& transitioning);

    void updateFooterView();
    void publishPressed(QObject* sender);
    void uploadMedia();
    void cancelTapped(QObject* sender);

    std::optional<QString> analyticsScreenTitle() const override;
    bool shouldAutorotate() const override;
    InterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildFooter();
    void layoutFooter();
    void showMissing(const QString& title, const QString& message);
    void uploaded();

    std::shared_ptr<ActivityModel> activity_;
    bool isSelfAssigned_ = false;
    WeakDelegate<UploadSelected> delegate_;
    std::unique_ptr<UploadMediaDataSource> uploadDataSource_;
    QWidget* footerContainer_ = nullptr;  // children of the screen
    QWidget* footerWhiteOutView_ = nullptr;
    UploadMediaFooterFade* gradientLayer_ = nullptr;
    SolidButton* publishButton_ = nullptr;
    SolidButton* cancelButton_ = nullptr;
    double footerAlpha_ = 1;
    double bottomSpacing_ = 0;
};

}  // namespace kuldar
