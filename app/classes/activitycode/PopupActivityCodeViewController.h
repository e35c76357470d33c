#pragma once

#include "app/ui/popups/pickers/ActivityCodePopupScreen.h"

#include <QHash>
#include <QPointer>

class QLabel;
class QVBoxLayout;

namespace kuldar {

class ActivityManager;
class AttributedLabel;
class AttributedLabelUrlOpener;
class Button;
class ImageView;
class SceneRegistry;
class SolidButton;
class TextField;

// The popup in which a learner types the short code of one activity. OK (or the return key)
// looks the code up as the activity's identifier, exactly as typed; once the activity has loaded
// the popup closes and then hands it (an ActivityModelPtr in the QVariant) to the completion.
// A code that is not letters and digits only, or that does not lead to an activity for any
// reason, puts the popup in its error state and sends nothing more; starting to edit clears it.
// The close button closes it without calling anything, and a reply that comes after that does
// nothing. "Learn More" opens the help article on the configured support site.
class PopupActivityCodeViewController : public ActivityCodePopupScreen {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 9;
    static constexpr double okCornerRadius = 32;
    static constexpr double fieldFrameCornerRadius = 32;
    static constexpr double fieldFrameBorderWidth = 2;
    static inline const QString normalImageName = QStringLiteral("ic-graphic-activity-code");
    static inline const QString failedImageName = QStringLiteral("ic-graphic-activity-code-failed");
    static inline const QString helpArticlePath = QStringLiteral("/article/3mq8x2kd7v-activity-codes");

    // Looks codes up with `activities`, the shared activity manager when none is given.
    explicit PopupActivityCodeViewController(QWidget* parent = nullptr, ActivityManager* activities = nullptr);

    // Registers the popup under its storyboard and scene, and the activity code view's layout.
    static void registerScene(SceneRegistry& registry);

    QLabel* titleLabel() const { return titleLabel_; }
    ImageView* imageView() const { return imageView_; }
    QString imageName() const { return imageName_; }
    TextField* codeTextField() const { return codeTextField_; }
    QWidget* containerCodeTextField() const { return containerCodeTextField_; }
    SolidButton* oKButton() const { return oKButton_; }
    Button* closeButton() const { return closeButton_; }
    QWidget* containerView() const { return containerView_; }
    AttributedLabel* learnMoreLabel() const { return learnMoreLabel_; }
    QLabel* errorMessageLabel() const { return errorMessageLabel_; }
    // The space after one of the stack's views, as updateStackSpacing set it.
    int customSpacingAfter(QWidget* view) const;
    // A code is being looked up: its answer has not come yet.
    bool isLoading() const { return loading_; }

    void tappedAtOkButton();
    void tappedAtCloseButton();
    // Shows or hides the error; asked for the state it is in, it changes nothing.
    void setErrorState(bool error);

    StatusBarStyle preferredStatusBarStyle() const override { return StatusBarStyle::LightContent; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupPopup();
    void setupLearnMore();
    void updateStackSpacing();
    void setCustomSpacing(QWidget* view, int spacing);
    void submitCode();
    void codeLoaded(const QString& code, const QVariant& activity);
    void codeRefused(const QString& code);
    void trackCode(const QString& code, bool valid);
    void textFieldDidBeginEditing();
    void textFieldShouldReturn();
    void applyStyle();

    ActivityManager* activities_;
    QWidget* containerView_;
    QWidget* stackView_;
    QVBoxLayout* stackLayout_;
    QLabel* titleLabel_;
    ImageView* imageView_;
    QLabel* errorMessageLabel_;
    QWidget* containerCodeTextField_;
    TextField* codeTextField_;
    SolidButton* oKButton_;
    AttributedLabel* learnMoreLabel_;
    AttributedLabelUrlOpener* learnMoreOpener_;
    Button* closeButton_;
    QString imageName_;
    QHash<QWidget*, int> spacerIndex_;  // the layout position of the space after each view
    bool closed_ = false;
    bool loading_ = false;
};

}  // namespace kuldar
