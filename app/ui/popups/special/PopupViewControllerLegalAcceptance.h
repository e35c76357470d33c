#pragma once

#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/Image.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"

#include <QAbstractButton>
#include <QPointer>

#include <memory>
#include <optional>

namespace kuldar {

class AttributedLabelUrlOpener;

// Asks the user to confirm the terms of use and the privacy policies: an animation popup with two
// lines under its text, each a check box and a sentence with links, above its one button ("Agree
// & Submit"). The button can be pressed only while both boxes are checked, and pressing it then
// records the agreement on this device (LegalDocsAcceptance); a popup that goes away any other
// way records nothing. Scene "LegalAcceptance" of the storyboard "Popups".
class PopupViewControllerLegalAcceptance : public PopupViewControllerAnimation {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("LegalAcceptance");
    static constexpr int checkBoxSide = 28;
    static constexpr int lineSpacing = 12;
    static constexpr double disabledAlpha = 0.5;

    explicit PopupViewControllerLegalAcceptance(QWidget* parent = nullptr);
    ~PopupViewControllerLegalAcceptance() override;

    Button* termsOfUseCheckBox() const { return termsOfUseCheckBox_; }
    Button* privacyPolicicesCheckBox() const { return privacyPolicicesCheckBox_; }
    AttributedLabel* termsOfUseAffirmationLabel() const { return termsOfUseAffirmationLabel_; }
    AttributedLabel* privacyPoliciesAffirmationLabel() const { return privacyPoliciesAffirmationLabel_; }
    bool termsOfUseChecked() const { return termsOfUseChecked_; }
    bool privacyPoliciesChecked() const { return privacyPoliciesChecked_; }
    const std::optional<Image>& checkedImage() const { return checkedImage_; }
    const std::optional<Image>& uncheckedImage() const { return uncheckedImage_; }
    QAbstractButton* acceptButton() const { return acceptButton_; }
    AttributedLabelUrlOpener* urlOpener() const { return urlOpener_.get(); }

    // The action of both boxes: flips the box's flag and image, then enables the accept button
    // exactly while both are checked.
    void CheckBoxPressed(QObject* sender);
    // Enabled at full strength, or disabled at half.
    void setButtonEnabledState(bool enabled);
    // Builds the two lines, their link texts and links.
    void formatAndApplyLinks();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void willDisappear() override;
    void styleDidChange() override;

private:
    void acceptButtonPressed();
    void sizeLines();
    int labelWidth() const;

    QPointer<Button> termsOfUseCheckBox_;
    QPointer<Button> privacyPolicicesCheckBox_;
    QPointer<AttributedLabel> termsOfUseAffirmationLabel_;
    QPointer<AttributedLabel> privacyPoliciesAffirmationLabel_;
    QPointer<QWidget> linesView_;
    QPointer<LayoutConstraint> linesHeightConstraint_;
    bool termsOfUseChecked_ = false;
    bool privacyPoliciesChecked_ = false;
    std::optional<Image> checkedImage_;
    std::optional<Image> uncheckedImage_;
    QPointer<QAbstractButton> acceptButton_;
    std::unique_ptr<AttributedLabelUrlOpener> urlOpener_;
};

}  // namespace kuldar
