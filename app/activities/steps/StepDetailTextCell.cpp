#include "app/activities/steps/StepDetailTextCell.h"

#include "app/content/records/StepTextColour.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontAttributedLabel.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace kuldar {

namespace {

// Every run of the text that is a link, with its address.
void markLinks(AdjustableFontAttributedLabel& label) {
    const QTextDocument& text = label.attributedString();
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto run = block.begin(); !run.atEnd(); ++run) {
            const QTextFragment fragment = run.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                label.addLink(QUrl(format.anchorHref()), fragment.position(), fragment.length());
        }
}

}  // namespace

StepDetailTextCell::StepDetailTextCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent),
      titleLabel_(new AdjustableFontLabel(backgroundCardView())),
      bodyLabel_(new AdjustableFontAttributedLabel(backgroundCardView())) {
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(16));
    titleLabel_->setWordWrap(true);
    titleLabel_->awakeFromNib();
    titleLabel_->setFixedHeight(0);
    cardLayout()->setContentsMargins(textSideMargin, textVerticalMargin, textSideMargin, textVerticalMargin);
    cardLayout()->addWidget(titleLabel_);
    cardLayout()->addWidget(bodyLabel_, 1);
    // The display mode's font comes on a later turn: the title's room follows it.
    titleLabel_->installEventFilter(this);
}

bool StepDetailTextCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == titleLabel_ && event->type() == QEvent::FontChange) fitTitle();
    return StepBaseCollectionViewCell::eventFilter(watched, event);
}

void StepDetailTextCell::setTitleText(const QString& text) {
    titleLabel_->setText(text);
    fitTitle();
}

void StepDetailTextCell::fitTitle() {
    const int width = std::max(1, backgroundCardView()->width() - 2 * textSideMargin);
    // A label never measures below its minimum height: free it first, or a height fitted while the
    // card was narrow would stay once it is wide.
    titleLabel_->setMinimumHeight(0);
    titleHeight_ = titleLabel_->text().isEmpty() ? 0 : titleLabel_->heightForWidth(width);
    titleLabel_->setFixedHeight(titleHeight_);
}

void StepDetailTextCell::layoutSubviews() { fitTitle(); }

void StepDetailTextCell::setBodyText(const QTextDocument* text) {
    if (!text) {
        bodyLabel_->clear();
        return;
    }
    bodyLabel_->setAttributedString(*text);
    recolourBody();
    markLinks(*bodyLabel_);
}

void StepDetailTextCell::applyColours() {
    StepBaseCollectionViewCell::applyColours();
    if (bodyLabel_) recolourBody();
}

// The text was read under the style of its day; the card shows it in the card's.
void StepDetailTextCell::recolourBody() {
    StepTextColour::recolour(*bodyLabel_->document(), StepTextColour::forStyle(ViewTraits::of(this).userInterfaceStyle));
    bodyLabel_->update();
}

void StepDetailTextCell::configureForDisplayMode(CanvasActivityDisplayMode mode) {
    titleLabel_->adjustFontSizeFor(mode);
    bodyLabel_->adjustFontSizeFor(mode);
}

}  // namespace kuldar
