/*
 * Builds the two consent lines of the popup, each a check box beside a sentence with links, and
 * ties the accept button to them. The constructor lays the widgets out at height zero, viewDidLoad
 * loads the box images and fills in the sentences, and sizeLines gives the band its real height. A
 * press on a box goes through CheckBoxPressed, which changes one of two flags and passes their
 * conjunction to setButtonEnabledState. The accept button is looked up in the button row once the
 * popup has appeared, and its click records the agreement. The band collapses when the popup
 * leaves and is measured again when it returns.
 */
#include "app/ui/popups/special/PopupViewControllerLegalAcceptance.h"

#include "app/platform/AttributedLabel.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"
#include "app/ui/kit/controller/LegalDocsAcceptance.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/base/AnimationTitleTopScene.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/special/LegalAcceptanceText.h"
#include "app/ui/popups/special/SceneBands.h"

#include <QBoxLayout>
#include <QLayout>
#include <QLocale>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace kuldar {

namespace {

// Used both by the layout in lineOf and by the arithmetic in labelWidth; if the two used different
// gaps, sentences would be measured at a width they are not drawn at.
constexpr int checkBoxGap = 10;

// The box starts with the unchecked image, in step with the two flags, which start false.
// CheckBoxPressed replaces the image from then on.
Button* makeCheckBox(QWidget* parent, const QString& name) {
    auto* box = new Button(parent);
    box->setObjectName(name);
    box->setFixedSize(PopupViewControllerLegalAcceptance::checkBoxSide, PopupViewControllerLegalAcceptance::checkBoxSide);
    box->setImage(ImageColor::bundledImageNamed(QStringLiteral("answer_unchecked")));
    box->setAdjustsImageWhenHighlighted(false);
    return box;
}

AttributedLabel* makeLine(QWidget* parent, const QString& name) {
    auto* label = new AttributedLabel(parent);
    label->setObjectName(name);
    return label;
}

// A check box at the leading side of its sentence, both from the top.
QHBoxLayout* lineOf(Button* box, AttributedLabel* label) {
    auto* line = new QHBoxLayout;
    line->setSpacing(checkBoxGap);
    line->addWidget(box, 0, Qt::AlignTop);
    // Stretch 1 against the box's 0 hands the sentence all the width that the fixed-size box and
    // the gap leave.
    line->addWidget(label, 1, Qt::AlignTop);
    return line;
}

// The line's text: all of it regular 12 in the popup's text colour; the link texts bold 13
// (regular under Chinese, whose glyphs bold poorly at that size).
void fill(AttributedLabel& label, const QString& line, const QList<std::optional<LegalAcceptanceText::Range>>& ranges,
          bool rightToLeft) {
    label.clear();
    QTextOption option = label.document()->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    // AlignAbsolute stops Qt from mirroring left and right by layout direction, so the side chosen
    // here is the side shown.
    option.setAlignment(rightToLeft ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute);
    label.document()->setDefaultTextOption(option);
    QTextCharFormat body;
    body.setFont(TrovFont::regularTrovFontOfSize(12));
    body.setForeground(AnimationTitleTopScene::textColor());
    QTextCursor cursor(label.document());
    cursor.insertText(line, body);
    // Leaving here keeps the whole sentence in the body format. The links are added by the caller,
    // so they are still set.
    if (QLocale().language() == QLocale::Chinese) return;
    QTextCharFormat bold;
    bold.setFont(TrovFont::boldTrovFontOfSize(13));
    for (const std::optional<LegalAcceptanceText::Range>& range : ranges) {
        // A link text without a range in the sentence stays in the body format.
        if (!range) continue;
        cursor.setPosition(range->start);
        // Moving with KeepAnchor selects the range: start 10 and length 5 put the anchor at 10 and
        // the position at 15, so characters 10 to 14 turn bold.
        cursor.setPosition(range->start + range->length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(bold);
    }
}

}  // namespace

PopupViewControllerLegalAcceptance::PopupViewControllerLegalAcceptance(QWidget* parent)
    : PopupViewControllerAnimation(parent) {
    auto* lines = new QWidget(this);
    lines->setObjectName(QStringLiteral("legalLinesView"));
    termsOfUseCheckBox_ = makeCheckBox(lines, QStringLiteral("termsOfUseCheckBox"));
    privacyPolicicesCheckBox_ = makeCheckBox(lines, QStringLiteral("privacyPolicicesCheckBox"));
    termsOfUseAffirmationLabel_ = makeLine(lines, QStringLiteral("termsOfUseAffirmationLabel"));
    privacyPoliciesAffirmationLabel_ = makeLine(lines, QStringLiteral("privacyPoliciesAffirmationLabel"));
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    // sizeLines adds the same lineSpacing between the two sentences, so the fixed height matches
    // this column.
    column->setSpacing(lineSpacing);
    column->addLayout(lineOf(termsOfUseCheckBox_, termsOfUseAffirmationLabel_));
    column->addLayout(lineOf(privacyPolicicesCheckBox_, privacyPoliciesAffirmationLabel_));
    SceneBands::insertAbove(*this, buttonContainerView(), lines, static_cast<int>(AnimationTitleTopScene::titleInset));
    linesView_ = lines;
    // Zero until sizeLines runs, which needs the sentences that formatAndApplyLinks puts in.
    linesHeightConstraint_ = LayoutConstraint::height(lines, 0);
    for (Button* box : {termsOfUseCheckBox_.data(), privacyPolicicesCheckBox_.data()})
        connect(box, &Button::clicked, this, [this, box] { CheckBoxPressed(box); });
}

// Defined here, where AttributedLabelUrlOpener is a complete type; the header only declares it,
// and the unique_ptr needs the full type to delete it.
PopupViewControllerLegalAcceptance::~PopupViewControllerLegalAcceptance() = default;

void PopupViewControllerLegalAcceptance::viewDidLoad() {
    PopupViewControllerAnimation::viewDidLoad();
    // An image that cannot be loaded leaves the optional empty, and CheckBoxPressed then shows an
    // empty image for that state.
    if (const Image image = ImageColor::bundledImageNamed(QStringLiteral("answer_unchecked")); !image.isNull())
        uncheckedImage_ = image;
    if (const Image image = ImageColor::bundledImageNamed(QStringLiteral("answer_checked")); !image.isNull())
        checkedImage_ = image;
    formatAndApplyLinks();
}

// Runs at load and again after each style change, so it rebuilds everything: fill clears a label
// and writes its text, and only then are the links added, because their ranges count characters of
// that text. It ends in sizeLines, since new text or fonts can wrap differently.
void PopupViewControllerLegalAcceptance::formatAndApplyLinks() {
    const LegalAcceptanceText text = LegalAcceptanceText::lookUp();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const WebSites& sites = ConfigManager::sharedInstance().webSites();
    const AttributedLabel::LinkStyle linkStyle{TrovColor::quevStudentLightBlue(), false};
    struct Line {
        AttributedLabel* label;
        QString text;
        QList<std::optional<LegalAcceptanceText::Range>> ranges;
        QList<LegalAcceptanceText::Link> links;
    };
    const Line filled[] = {
        {termsOfUseAffirmationLabel_, text.termsLine(), {text.termsRange()}, text.termsLinks(sites)},
        {privacyPoliciesAffirmationLabel_, text.privacyLine(), {text.privacyRange(), text.quevPrivacyRange()},
         text.privacyLinks(sites)},
    };
    // Created on the first run and kept, so later runs reuse the same opener for both labels.
    if (!urlOpener_) urlOpener_ = std::make_unique<AttributedLabelUrlOpener>();
    for (const Line& line : filled) {
        if (!line.label) continue;
        fill(*line.label, line.text, line.ranges, rightToLeft);
        line.label->setLinkStyle(linkStyle);
        line.label->setActiveLinkStyle(linkStyle);
        for (const LegalAcceptanceText::Link& link : line.links) line.label->addLink(link.url, link.range.start, link.range.length);
        urlOpener_->setAsDelegateOf(*line.label);
    }
    sizeLines();
}

// What is left for a sentence after both side insets, the box and the gap. With a preferred width
// of 300 and an inset of 20 that is 300 - 40 - 28 - 10 = 222. A card too narrow for these gives 0
// rather than a negative width.
int PopupViewControllerLegalAcceptance::labelWidth() const {
    return std::max(0, static_cast<int>(preferredWidth()) - 2 * static_cast<int>(AnimationTitleTopScene::titleInset) -
                           checkBoxSide - checkBoxGap);
}

// Each line as high as its wrapped sentence (never lower than its box).
void PopupViewControllerLegalAcceptance::sizeLines() {
    if (!linesHeightConstraint_) return;
    int height = 0;
    for (AttributedLabel* label : {termsOfUseAffirmationLabel_.data(), privacyPoliciesAffirmationLabel_.data()}) {
        if (!label) continue;
        // Measured once: each measure lays the sentence out afresh.
        const int textHeight = label->heightForWidth(labelWidth());
        label->setFixedHeight(textHeight);
        // Spacing is added only from the second line on. Sentences 20 and 45 high give 28 for the
        // first, raised to its box, then 12 + 45, so 85 in all.
        height += (height > 0 ? lineSpacing : 0) + std::max(checkBoxSide, textHeight);
    }
    linesHeightConstraint_->setConstant(height);
    calculatePreferredContentSize();
}

void PopupViewControllerLegalAcceptance::CheckBoxPressed(QObject* sender) {
    const auto flip = [this](Button* box, bool& checked) {
        checked = !checked;
        const std::optional<Image>& image = checked ? checkedImage_ : uncheckedImage_;
        box->setImage(image.value_or(Image()), Button::Normal);
    };
    // The null check matters because a box that has been destroyed leaves a null QPointer, which a
    // null sender would equal. A sender that is neither box flips nothing, and the button state is
    // just worked out again.
    if (sender && sender == termsOfUseCheckBox_) flip(termsOfUseCheckBox_, termsOfUseChecked_);
    else if (sender && sender == privacyPolicicesCheckBox_) flip(privacyPolicicesCheckBox_, privacyPoliciesChecked_);
    setButtonEnabledState(termsOfUseChecked_ && privacyPoliciesChecked_);
}

void PopupViewControllerLegalAcceptance::setButtonEnabledState(bool enabled) {
    if (!acceptButton_) return;
    // QWidget::setEnabled is not virtual, so the cast lets a setEnabled of Button's own be the one
    // called.
    if (auto* button = qobject_cast<Button*>(acceptButton_)) button->setEnabled(enabled);
    else acceptButton_->setEnabled(enabled);
    ViewQuadrilateral::setAlpha(acceptButton_, enabled ? 1.0 : disabledAlpha);
}

void PopupViewControllerLegalAcceptance::viewWillAppear(bool animated) {
    PopupViewControllerAnimation::viewWillAppear(animated);
    sizeLines();  // back from an earlier collapse
}

// The first button of the row is the accept button; the agreement is recorded when it is pressed
// with both boxes checked, whatever else its action does.
void PopupViewControllerLegalAcceptance::viewDidAppear(bool animated) {
    PopupViewControllerAnimation::viewDidAppear(animated);
    // Looked up afresh on each appearance, so a button from an earlier row is not kept. Layout
    // items without a widget, such as spacers, fail the cast and are passed over.
    acceptButton_ = nullptr;
    if (QWidget* row = buttonContainerView(); row && row->layout()) {
        for (int i = 0; i < row->layout()->count() && !acceptButton_; ++i)
            if (auto* button = qobject_cast<QAbstractButton*>(row->layout()->itemAt(i)->widget())) acceptButton_ = button;
    }
    if (acceptButton_)
        connect(acceptButton_, &QAbstractButton::clicked, this, &PopupViewControllerLegalAcceptance::acceptButtonPressed,
                Qt::UniqueConnection);
    setButtonEnabledState(false);
}

void PopupViewControllerLegalAcceptance::acceptButtonPressed() {
    // Recording depends on the flags themselves, not on the button having been enabled.
    if (termsOfUseChecked_ && privacyPoliciesChecked_) LegalDocsAcceptance::recordAcceptance();
}

void PopupViewControllerLegalAcceptance::willDisappear() {
    // The next viewWillAppear measures the lines again and restores the height.
    if (linesHeightConstraint_) linesHeightConstraint_->setConstant(0);
    PopupViewControllerAnimation::willDisappear();
}

void PopupViewControllerLegalAcceptance::styleDidChange() {
    PopupViewControllerAnimation::styleDidChange();
    // Font and colour are written into the documents' character formats, so a new style shows only
    // after refilling. Before loading there is nothing to refill, as viewDidLoad does the first
    // fill.
    if (isViewLoaded()) formatAndApplyLinks();
}

}  // namespace kuldar
