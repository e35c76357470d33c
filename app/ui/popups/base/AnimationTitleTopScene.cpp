/*
 * Builds the animation popup's card once, from the popup's constructor, and hands each widget and
 * layout number to the popup through its setters. Every view sits in a row of its own inside one
 * vertical layout, so its side margins can change without touching the others. The heights given
 * here are starting values: each configuration of the popup sets most of them again through the
 * constraints. The popup later measures this layout to find its preferred height.
 */
#include "app/ui/popups/base/AnimationTitleTopScene.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ScrollView.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTextEdit>

namespace kuldar {

namespace {

// A horizontal band of the card holding one view between two margins.
QHBoxLayout* band(QVBoxLayout* card, QWidget* view, int inset) {
    // The margins are at the sides only, since the gaps between bands are the card's spacing. The
    // row is returned so that a caller can tie constraints to its margins.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(inset, 0, inset, 0);
    row->addWidget(view);
    card->addLayout(row);
    return row;
}

QTextEdit* makeDetailView(QWidget* parent) {
    auto* detail = new QTextEdit(parent);
    detail->setObjectName(QStringLiteral("animationDetailTextView"));
    detail->setReadOnly(true);
    // Read-only text could still be selected; with no interaction flags it is only for reading.
    detail->setTextInteractionFlags(Qt::NoTextInteraction);
    detail->setFrameShape(QFrame::NoFrame);
    detail->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The desktop style's thumb is lighter than its groove: on the white card it read as moving
    // the wrong way.
    ScrollView::useKitScrollBars(*detail);
    // The viewport would otherwise paint its own background over the card.
    detail->viewport()->setAutoFillBackground(false);
    detail->setFont(AnimationTitleTopScene::detailFont());
    // The document's default font also reaches the copy that layoutDetail measures, so the
    // measured height fits the text shown.
    detail->document()->setDefaultFont(AnimationTitleTopScene::detailFont());
    detail->setAlignment(Qt::AlignHCenter);
    // setAlignment touches the current paragraph only. The document's default option covers text
    // set later, and it is what configureWith changes for another alignment.
    detail->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    return detail;
}

}  // namespace

void AnimationTitleTopScene::build(PopupViewControllerAnimation& popup) {
    // Constructed on the popup, the layout becomes the popup's own, the one fittedHeight measures.
    auto* card = new QVBoxLayout(&popup);
    card->setContentsMargins(0, 24, 0, 14);
    // The card's size is the popup's to set, never its layout's.
    card->setSizeConstraint(QLayout::SetNoConstraint);
    card->setSpacing(14);

    auto* title = new QLabel(&popup);
    title->setObjectName(QStringLiteral("animationTitleLabel"));
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(titleFont());
    QHBoxLayout* titleBand = band(card, title, 0);
    popup.setAnimationTitleLabel(title);
    // Height 0 keeps the title hidden until layoutTitle has a text to measure.
    popup.setTitleHeightConstraint(LayoutConstraint::height(title, 0));
    // Replaces the 0 the band was made with. On a card 300 wide the two insets of 24 leave the
    // title 300 - 48 = 252.
    popup.setTitleLeadingConstraint(LayoutConstraint::leadingMargin(titleBand, titleInset));
    popup.setTitleTrailingConstraint(LayoutConstraint::trailingMargin(titleBand, titleInset));

    auto* animation = new QWidget(&popup);
    animation->setObjectName(QStringLiteral("animationContainerView"));
    band(card, animation, 0);
    popup.setAnimationContainerView(animation);
    // The setter also remembers this constant as the height to reopen the area to, so the
    // constraint has to carry the full height when it is handed over.
    popup.setAnimationViewHeightConstraint(LayoutConstraint::height(animation, animationHeight));

    QTextEdit* detail = makeDetailView(&popup);
    QHBoxLayout* detailBand = band(card, detail, 0);
    popup.setAnimationDetailTextView(detail);
    // The setter takes this constant as the cap for longer texts, so it has to be the largest
    // height and not a measured one.
    popup.setDetailHeightConstraint(LayoutConstraint::height(detail, detailHeight));
    popup.setDetailLeadingConstraint(LayoutConstraint::leadingMargin(detailBand, detailInset));
    popup.setDetailTrailingConstraint(LayoutConstraint::trailingMargin(detailBand, detailInset));

    // The buttons share the row equally.
    auto* buttons = new QWidget(&popup);
    buttons->setObjectName(QStringLiteral("buttonContainerView"));
    auto* stack = new QHBoxLayout(buttons);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(buttonSpacing);
    // These side margins stay fixed, so no constraint is made for them.
    band(card, buttons, static_cast<int>(titleInset));
    popup.setButtonContainerView(buttons);
    popup.setButtonViewHeightConstraint(LayoutConstraint::height(buttons, buttonRowHeight));

    auto* link = new Button(&popup);
    link->setObjectName(QStringLiteral("urlButton"));
    link->setTitleFont(urlFont());
    // Does not stay: setUrlButton below empties the title until a configuration brings a link.
    link->setTitle(QStringLiteral("Link"));
    band(card, link, static_cast<int>(titleInset));
    popup.setUrlButton(link);
    popup.setUrlButtonHeightConstraint(LayoutConstraint::height(link, urlButtonHeight));

    // The card may be given more room than its content takes: it goes below the content.
    card->addStretch(1);
}

QFont AnimationTitleTopScene::titleFont() { return TrovFont::boldTitleTrovFontOfSize(22); }
QFont AnimationTitleTopScene::detailFont() { return TrovFont::regularTrovFontOfSize(17); }
QFont AnimationTitleTopScene::urlFont() { return TrovFont::mediumTrovFontOfSize(16); }

QColor AnimationTitleTopScene::textColor() {
    // The named colour may be missing from the table; black then stands in.
    const std::optional<TrovColor> named = TrovColor::popupTitleColor();
    return named ? QColor(*named) : QColor(TrovColor::quevBlack());
}

QColor AnimationTitleTopScene::urlColor(InterfaceStyle style) {
    return style == InterfaceStyle::Dark ? TrovColor::quevStudentLightBlue() : TrovColor::quevBlue();
}

}  // namespace kuldar
