#pragma once

#include "app/platform/AnimationView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/base/ButtonInfo.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/base/PopupViewController.h"

#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <QUrl>

class QBoxLayout;

namespace kuldar {

// The popup most popups are: a title, an animation, a detail text that scrolls when long, a row
// of buttons and a link, laid out by its scene ("AnimationTitleTop"). A configure call fills all
// of it, also while it is on screen: that is how robot management turns its connecting popup
// into the connected or the failed one. It never dismisses itself: the buttons' actions do.
//
// The animation plays from the start on every appearance (and right after a configure that asks
// for it); completionClosure runs when the current play ends, dismissClosure after every
// disappearance.
class PopupViewControllerAnimation : public PopupViewController {
    Q_OBJECT
public:
    // Builds the "AnimationTitleTop" scene.
    explicit PopupViewControllerAnimation(QWidget* parent = nullptr);

    // Outlets, held weakly; the scene sets them.
    QWidget* animationContainerView() const { return animationContainerView_; }
    virtual void setAnimationContainerView(QWidget* view);
    QLabel* animationTitleLabel() const { return animationTitleLabel_; }
    virtual void setAnimationTitleLabel(QLabel* label) { animationTitleLabel_ = label; }
    QTextEdit* animationDetailTextView() const { return animationDetailTextView_; }
    virtual void setAnimationDetailTextView(QTextEdit* view) { animationDetailTextView_ = view; }
    // The row of buttons: each button is one widget of its box layout.
    QWidget* buttonContainerView() const { return buttonContainerView_; }
    virtual void setButtonContainerView(QWidget* view) { buttonContainerView_ = view; }
    Button* urlButton() const { return urlButton_; }
    // Clears the button's title, so no title of the scene is ever seen.
    virtual void setUrlButton(Button* button);
    LayoutConstraint* animationViewHeightConstraint() const { return animationViewHeightConstraint_; }
    // Its constant now becomes the height the area takes back whenever an animation starts.
    virtual void setAnimationViewHeightConstraint(LayoutConstraint* constraint);
    LayoutConstraint* buttonViewHeightConstraint() const { return buttonViewHeightConstraint_; }
    virtual void setButtonViewHeightConstraint(LayoutConstraint* constraint) { buttonViewHeightConstraint_ = constraint; }
    LayoutConstraint* urlButtonHeightConstraint() const { return urlButtonHeightConstraint_; }
    virtual void setUrlButtonHeightConstraint(LayoutConstraint* constraint) { urlButtonHeightConstraint_ = constraint; }
    LayoutConstraint* detailHeightConstraint() const { return detailHeightConstraint_; }
    // Its constant now becomes the largest height the detail text gets.
    virtual void setDetailHeightConstraint(LayoutConstraint* constraint);
    LayoutConstraint* detailLeadingConstraint() const { return detailLeadingConstraint_; }
    virtual void setDetailLeadingConstraint(LayoutConstraint* constraint) { detailLeadingConstraint_ = constraint; }
    LayoutConstraint* detailTrailingConstraint() const { return detailTrailingConstraint_; }
    virtual void setDetailTrailingConstraint(LayoutConstraint* constraint) { detailTrailingConstraint_ = constraint; }
    LayoutConstraint* titleHeightConstraint() const { return titleHeightConstraint_; }
    virtual void setTitleHeightConstraint(LayoutConstraint* constraint) { titleHeightConstraint_ = constraint; }
    LayoutConstraint* titleLeadingConstraint() const { return titleLeadingConstraint_; }
    virtual void setTitleLeadingConstraint(LayoutConstraint* constraint) { titleLeadingConstraint_ = constraint; }
    LayoutConstraint* titleTrailingConstraint() const { return titleTrailingConstraint_; }
    virtual void setTitleTrailingConstraint(LayoutConstraint* constraint) { titleTrailingConstraint_ = constraint; }

    // The animation in use as configured (a connection animation in the dark style ends in
    // "_dark"); empty for none.
    QString animationName() const { return animationName_; }
    virtual void setAnimationName(const QString& name) { animationName_ = name; }
    bool loopAnimation() const { return loopAnimation_; }
    virtual void setLoopAnimation(bool loop) { loopAnimation_ = loop; }
    const ButtonInfoList& buttons() const { return buttons_; }
    virtual void setButtons(const ButtonInfoList& buttons) { buttons_ = buttons; }
    QUrl url() const { return url_; }
    virtual void setUrl(const QUrl& url) { url_ = url; }
    Completion completionClosure() const { return completionClosure_; }
    virtual void setCompletionClosure(Completion closure) { completionClosure_ = std::move(closure); }
    Completion dismissClosure() const { return dismissClosure_; }
    virtual void setDismissClosure(Completion closure) { dismissClosure_ = std::move(closure); }
    double maxDetailHeight() const { return maxDetailHeight_; }

    // Replaces everything: animation (none: the area collapses when shown), texts (null: none),
    // buttons, link (shown only with both a title and a URL) and the two closures; then resizes
    // and re-centres the card. With startImmediately the animation starts on the next turn of
    // the main queue.
    virtual void configureWithAnimationName(const QString& animationName, bool loop, bool startImmediately,
                                            const QString& title, const QString& detail, const ButtonInfoList& buttons,
                                            const QString& urlString, const QUrl& url, Completion completion,
                                            Completion dismiss);
    // Without animation and without closures (both cleared); the detail aligned as given.
    virtual void configureWith(const QString& title, const QString& detail, Qt::Alignment detailAlignment,
                               const ButtonInfoList& buttons, const QString& urlString, const QUrl& url);

    // Plays the animation from its start in a new player, or collapses the area when there is
    // none. Only the newest play's end runs completionClosure.
    virtual void startAnimation();
    virtual void createUrlWithTitle(const QString& title);
    // Opens the link outside the application; only web links are opened.
    void pressedUrl();
    virtual void updatePopupSize();
    virtual void clearContent();
    virtual void layoutTitle(const QString& title);
    virtual void layoutDetail(const QString& detail);

    // The player now in the animation area, if any.
    AnimationView* animationView() const;

protected:
    struct WithoutScene {};
    // For subclasses that build a scene of their own and set the outlets.
    PopupViewControllerAnimation(WithoutScene, QWidget* parent);

    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void willDisappear() override;
    void styleDidChange() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // After the row's buttons were laid out: each becomes a pill.
    virtual void viewDidLayoutSubviews();

private:
    void addButton(const std::shared_ptr<ButtonInfo>& info);
    QBoxLayout* buttonRow() const;
    void queueStartAnimation();

    QPointer<QWidget> animationContainerView_;
    QPointer<QLabel> animationTitleLabel_;
    QPointer<QTextEdit> animationDetailTextView_;
    QPointer<QWidget> buttonContainerView_;
    QPointer<Button> urlButton_;
    QPointer<LayoutConstraint> animationViewHeightConstraint_;
    QPointer<LayoutConstraint> buttonViewHeightConstraint_;
    QPointer<LayoutConstraint> urlButtonHeightConstraint_;
    QPointer<LayoutConstraint> detailHeightConstraint_;
    QPointer<LayoutConstraint> detailLeadingConstraint_;
    QPointer<LayoutConstraint> detailTrailingConstraint_;
    QPointer<LayoutConstraint> titleHeightConstraint_;
    QPointer<LayoutConstraint> titleLeadingConstraint_;
    QPointer<LayoutConstraint> titleTrailingConstraint_;

    QString animationName_;
    bool loopAnimation_ = false;
    ButtonInfoList buttons_;
    QUrl url_;
    Completion completionClosure_;
    Completion dismissClosure_;
    double maxDetailHeight_ = 0;
    double animationAreaHeight_ = 0;
    QPointer<AnimationView> player_;
    // Counts plays: the end of any but the newest is no longer this popup's business.
    quint64 currentPlay_ = 0;
};

}  // namespace kuldar
