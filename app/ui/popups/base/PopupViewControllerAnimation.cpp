/*
 * Fills the card with a title, an animation, a detail text, buttons and a link, and plays the
 * animation. A configuration stores its values, empties the old content, sets each part's height
 * through its constraint and only then resizes the popup. Playing is queued on the main queue,
 * after an appearance or at once on request, and reads the stored values when it runs. A running
 * play number ties each player's end to the configuration it belongs to, so a replaced player
 * cannot run the newer completion.
 */
#include "app/ui/popups/base/PopupViewControllerAnimation.h"

#include "app/platform/AnimationView.h"
#include "app/platform/ResourceBundle.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/LinkOpener.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/base/AnimationName.h"
#include "app/ui/popups/base/AnimationTitleTopScene.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "link/platform/MainQueue.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace kuldar {

namespace {
// These two helpers let a popup go without some of the constraints: a missing one reads as 0 and
// ignores being set.
double constantOf(const LayoutConstraint* constraint) { return constraint ? constraint->constant() : 0; }

void setConstant(LayoutConstraint* constraint, double constant) {
    if (constraint) constraint->setConstant(constant);
}
}  // namespace

PopupViewControllerAnimation::PopupViewControllerAnimation(QWidget* parent) : PopupViewController(parent) {
    AnimationTitleTopScene::build(*this);
    // After build, since colours can only go to widgets that exist. In a constructor the call
    // reaches this class's version, not a subclass's.
    styleDidChange();
}

// Leaves all outlets unset. Before configuring, the title label, its height constraint and a
// button container with a box layout must be set; the detail view is needed for a non-empty
// detail, and the link button for a link.
PopupViewControllerAnimation::PopupViewControllerAnimation(WithoutScene, QWidget* parent)
    : PopupViewController(parent) {}

void PopupViewControllerAnimation::setUrlButton(Button* button) {
    urlButton_ = button;
    if (button) button->setTitle(QStringLiteral(""));
}

void PopupViewControllerAnimation::setDetailHeightConstraint(LayoutConstraint* constraint) {
    detailHeightConstraint_ = constraint;
    // The constant at this moment becomes the cap for every later text. Setting the constraint
    // again after layoutDetail has lowered it would lower the cap too.
    if (constraint) maxDetailHeight_ = constraint->constant();
}

// The player follows the area's size.
void PopupViewControllerAnimation::setAnimationContainerView(QWidget* view) {
    // The filter leaves the old area first, so only the current one resizes the player.
    if (animationContainerView_) animationContainerView_->removeEventFilter(this);
    animationContainerView_ = view;
    if (view) view->installEventFilter(this);
}

void PopupViewControllerAnimation::setAnimationViewHeightConstraint(LayoutConstraint* constraint) {
    animationViewHeightConstraint_ = constraint;
    // Remembered apart from the constraint, whose constant goes to 0 on dismissal; startAnimation
    // reopens the area to this height.
    if (constraint) animationAreaHeight_ = constraint->constant();
}

void PopupViewControllerAnimation::configureWithAnimationName(const QString& animationName, bool loop,
                                                              bool startImmediately, const QString& title,
                                                              const QString& detail, const ButtonInfoList& buttons,
                                                              const QString& urlString, const QUrl& url,
                                                              Completion completion, Completion dismiss) {
    QString resolved = animationName;
    // Only the known names have a dark variant: "animation_connecting" becomes
    // "animation_connecting_dark" in the dark style, while any other name is used as given.
    if (const std::optional<AnimationName> known = animationNameFromRawValue(animationName))
        resolved = resourceName(*known, interfaceStyle());
    // Resolved once here: a later style change recolours the text but keeps this animation until
    // the next configuration.
    setAnimationName(resolved);
    setButtons(buttons);
    // Must come before createUrlWithTitle, which reads the stored address to decide whether the
    // link is shown.
    setUrl(url);
    setLoopAnimation(loop);
    setCompletionClosure(std::move(completion));
    setDismissClosure(std::move(dismiss));

    clearContent();
    layoutTitle(title);
    layoutDetail(detail);
    for (const std::shared_ptr<ButtonInfo>& info : buttons) addButton(info);
    setConstant(buttonViewHeightConstraint_, buttons.isEmpty() ? 0 : AnimationTitleTopScene::buttonRowHeight);
    createUrlWithTitle(urlString);
    // Comes after all the heights above, because the popup's height is measured from them.
    updatePopupSize();
    if (startImmediately) {
        // The play on screen is about to be replaced: its end no longer runs this configuration's
        // completion (the looping connecting animation would otherwise end the success popup's
        // play at once).
        ++currentPlay_;
        // Queued, so the animation starts after the code that is configuring the popup has
        // returned.
        queueStartAnimation();
    }
}

void PopupViewControllerAnimation::configureWith(const QString& title, const QString& detail,
                                                 Qt::Alignment detailAlignment, const ButtonInfoList& buttons,
                                                 const QString& urlString, const QUrl& url) {
    // An empty name plays nothing: startAnimation, once queued by the appearance, folds the
    // animation area and resizes the popup.
    configureWithAnimationName(QString(), false, false, title, detail, buttons, urlString, url, {}, {});
    if (!animationDetailTextView_) return;
    QTextDocument* document = animationDetailTextView_->document();
    // The option is read, changed and set back, so that its other settings are kept.
    QTextOption option = document->defaultTextOption();
    option.setAlignment(detailAlignment);
    document->setDefaultTextOption(option);
}

void PopupViewControllerAnimation::addButton(const std::shared_ptr<ButtonInfo>& info) {
    auto* button = new Button(buttonContainerView_);
    ViewQuadrilateral::setBackgroundColor(button, info->fillColor());
    button->setTitleColor(QColor(Qt::white));
    button->setTitle(info->title());
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(20));
    button->setAdjustsFontSizeToFitWidth(true);
    button->setBaselineAdjustment(Button::BaselineAdjustment::AlignCenters);
    // Ignoring the title's width and giving each button stretch 1 makes them equal. On a card 300
    // wide, the row has 300 - 48 = 252, and two buttons with a gap of 12 get 120 each.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // The closure shares ownership of the descriptor, so it stays alive as long as the button,
    // even after the popup's list is replaced.
    connect(button, &Button::clicked, button, [info] { info->buttonPressed(); });
    // A button gets its size from the layout later; the filter then rounds it again at that size.
    button->installEventFilter(this);
    buttonRow()->addWidget(button, 1);
    button->show();
}

QBoxLayout* PopupViewControllerAnimation::buttonRow() const {
    return qobject_cast<QBoxLayout*>(buttonContainerView_->layout());
}

// Buttons leave later, not at once: the tapped button may be the one whose action configures.
void PopupViewControllerAnimation::clearContent() {
    animationTitleLabel_->setText(QString());
    if (animationDetailTextView_) animationDetailTextView_->clear();
    QBoxLayout* row = buttonRow();
    // takeAt hands over the layout item but not its widget, so the two are deleted separately.
    // Hiding the button makes it vanish before its deferred deletion.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* button = item->widget()) {
            button->hide();
            button->deleteLater();
        }
        delete item;
    }
    if (urlButton_) urlButton_->setTitle(QString());
}

void PopupViewControllerAnimation::layoutTitle(const QString& title) {
    if (title.isEmpty()) {
        titleHeightConstraint_->setConstant(0);
        return;
    }
    animationTitleLabel_->setText(title);
    // The label may not have its final width yet, so the width is worked out from the popup: 300 -
    // (24 + 24) = 252.
    const double width = preferredWidth() - (constantOf(titleLeadingConstraint_) + constantOf(titleTrailingConstraint_));
    // The text has to be set before this, since the wrapped height depends on it. A label that
    // reports no such height gives -1, which becomes 0.
    titleHeightConstraint_->setConstant(std::max(0, animationTitleLabel_->heightForWidth(static_cast<int>(width))));
}

void PopupViewControllerAnimation::layoutDetail(const QString& detail) {
    if (detail.isEmpty()) {
        setConstant(detailHeightConstraint_, 0);
        return;
    }
    animationDetailTextView_->setPlainText(detail);
    const double width =
        preferredWidth() - (constantOf(detailLeadingConstraint_) + constantOf(detailTrailingConstraint_));
    // A copy is measured so that the document on screen keeps its own text width.
    const std::unique_ptr<QTextDocument> measure(animationDetailTextView_->document()->clone());
    measure->setTextWidth(std::max(0.0, width));
    // With the scene's cap of 220, a text 90 high gets 90, and one 300 high gets 220 and scrolls.
    setConstant(detailHeightConstraint_, std::min(maxDetailHeight_, measure->size().height()));
}

void PopupViewControllerAnimation::createUrlWithTitle(const QString& title) {
    // The link needs both a text and an address; lacking either, its button is hidden.
    if (title.isEmpty() || url_.isEmpty()) {
        setConstant(urlButtonHeightConstraint_, 0);
        return;
    }
    urlButton_->setTitle(title);
    // The button outlives configurations. Without the unique connection, each one would add
    // another, and a single tap would open the page several times.
    connect(urlButton_, &Button::clicked, this, &PopupViewControllerAnimation::pressedUrl, Qt::UniqueConnection);
    setConstant(urlButtonHeightConstraint_, AnimationTitleTopScene::urlButtonHeight);
}

// Links of announcements come from the content service: only web pages are opened. A page the
// configuration has no address for, or that no browser takes, is said, not left to look dead.
void PopupViewControllerAnimation::pressedUrl() {
    // The connection stays when a later configuration has no address.
    if (url_.isEmpty()) return;
    const QString scheme = url_.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qWarning("A popup's link of the scheme \"%s\" is not opened", qPrintable(scheme));
        return;
    }
    LinkOpener::open(url_, urlButton_);
}

void PopupViewControllerAnimation::updatePopupSize() {
    // The order matters: measuring comes first, then the layout is applied, then the card takes
    // the size, and centring uses that size.
    calculatePreferredContentSize();
    if (layout()) layout()->activate();
    resize(preferredContentSize());
    centreInParent();
}

// Replaces whatever is playing with the stored animation. With no area or an empty name nothing
// plays, and the completion closure is not run from here.
void PopupViewControllerAnimation::startAnimation() {
    if (!animationContainerView_) return;
    // A new play first: the stopped player reports the end of a play that is no longer current.
    const quint64 play = ++currentPlay_;
    // Only direct children are deleted here; widgets inside them go with their parents.
    for (QWidget* earlier : animationContainerView_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* player = qobject_cast<AnimationView*>(earlier)) player->stop();
        earlier->hide();
        earlier->deleteLater();
    }
    if (animationName_.isEmpty()) {
        setConstant(animationViewHeightConstraint_, 0);
        updatePopupSize();
        return;
    }
    // An area collapsed by an earlier configuration or dismissal opens again for the animation.
    if (animationAreaHeight_ > 0 && constantOf(animationViewHeightConstraint_) != animationAreaHeight_) {
        setConstant(animationViewHeightConstraint_, animationAreaHeight_);
        updatePopupSize();
    }
    QString path;
    if (const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle())
        path = bundle->pathForResource(animationName_, QStringLiteral("json"), QStringLiteral("animations"));
    // A missing file is only logged, and the player is still made, with an empty path.
    if (path.isEmpty()) qWarning("The resource bundle has no animation \"%s\"", qPrintable(animationName_));
    AnimationView* player = AnimationView::make(path);
    player->setObjectName(QStringLiteral("animationView"));
    player->setLoopMode(loopAnimation_ ? AnimationView::LoopMode::Loop : AnimationView::LoopMode::PlayOnce);
    player->setBackgroundBehavior(AnimationView::BackgroundBehavior::PauseAndRestore);
    // The container owns the player from here on, and the search for its children above finds it
    // at the next start.
    player->setParent(animationContainerView_);
    player->setGeometry(animationContainerView_->rect());
    player->show();
    player_ = player;
    player->play([self = QPointer<PopupViewControllerAnimation>(this), play](bool) {
        // If play 4 is stopped after play 5 was counted, 4 no longer matches and its end is
        // dropped. Configuring for an immediate start raises the number too.
        if (!self || self->currentPlay_ != play) return;
        // Called through a copy, since the closure may configure the popup again and so replace
        // the stored one.
        if (const Completion completion = self->completionClosure_) completion();
    });
}

AnimationView* PopupViewControllerAnimation::animationView() const { return player_; }

void PopupViewControllerAnimation::queueStartAnimation() {
    // The popup may be deleted before its turn comes, so it is held weakly. When an appearance and
    // a configuration both queue a start, the later one replaces the earlier player.
    MainQueue::shared().post([self = QPointer<PopupViewControllerAnimation>(this)] {
        if (self) self->startAnimation();
    });
}

void PopupViewControllerAnimation::viewDidAppear(bool animated) {
    PopupViewController::viewDidAppear(animated);
    // Every appearance starts the animation, also when the configuration did not ask for an
    // immediate start.
    queueStartAnimation();
    if (animationDetailTextView_) animationDetailTextView_->verticalScrollBar()->setValue(0);
}

void PopupViewControllerAnimation::viewDidDisappear(bool animated) {
    PopupViewController::viewDidDisappear(animated);
    // The local copy stays valid even if the closure replaces the stored one or deletes the popup;
    // nothing of the popup is used after it.
    if (const Completion closure = dismissClosure_) closure();
}

// The content collapses while the card shrinks; the animation goes on playing.
void PopupViewControllerAnimation::willDisappear() {
    // Only a new configuration opens the title, detail, buttons and link again, so a popup shown
    // once more has to be configured first. The animation area is reopened by startAnimation.
    setConstant(titleHeightConstraint_, 0);
    setConstant(animationViewHeightConstraint_, 0);
    setConstant(buttonViewHeightConstraint_, 0);
    setConstant(urlButtonHeightConstraint_, 0);
    setConstant(detailHeightConstraint_, 0);
    if (animationContainerView_)
        for (QWidget* view : animationContainerView_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            view->resize(0, 0);
    PopupViewController::willDisappear();
}

void PopupViewControllerAnimation::viewDidLayoutSubviews() {
    QBoxLayout* row = buttonContainerView_ ? buttonRow() : nullptr;
    if (!row) return;
    // Runs over the buttons now in the row; eventFilter calls it whenever one of them is resized.
    for (int i = 0; i < row->count(); ++i)
        if (QWidget* button = row->itemAt(i)->widget()) ViewQuadrilateral::makeRounded(button);
}

bool PopupViewControllerAnimation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        // A height of 0 means the area is folded, and the player is then left as it is.
        if (watched == animationContainerView_ && player_ && animationContainerView_->height() > 0)
            player_->setGeometry(animationContainerView_->rect());
        else if (qobject_cast<Button*>(watched) && static_cast<QWidget*>(watched)->parentWidget() == buttonContainerView_)
            viewDidLayoutSubviews();
    }
    // Everything goes on to the base class, which handles the host's resizes and Escape.
    return PopupViewController::eventFilter(watched, event);
}

// Also called by the base class on each showing over a host, possibly with outlets unset, hence
// the checks. The row's buttons keep the fill from their descriptors.
void PopupViewControllerAnimation::styleDidChange() {
    const QColor text = AnimationTitleTopScene::textColor();
    if (animationTitleLabel_) {
        QPalette palette = animationTitleLabel_->palette();
        palette.setColor(QPalette::WindowText, text);
        animationTitleLabel_->setPalette(palette);
    }
    if (animationDetailTextView_) {
        QPalette palette = animationDetailTextView_->palette();
        palette.setColor(QPalette::Text, text);
        // A transparent base lets the card's colour show behind the text.
        palette.setColor(QPalette::Base, Qt::transparent);
        animationDetailTextView_->setPalette(palette);
    }
    if (urlButton_) urlButton_->setTitleColor(AnimationTitleTopScene::urlColor(interfaceStyle()));
}

}  // namespace kuldar
