/*
 * Paints one owned text document, scaled to the label's width. Scale, wrapping and frame are
 * worked out afresh from the current width when asked for, so a resize needs no bookkeeping.
 * displayedScale() comes first, wrappedText() uses it to decide whether a wrapped copy is needed,
 * and textFrame() centres whichever document is drawn.
 */
#include "app/drive/charts/FittedTextLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace kuldar {

FittedTextLabel::FittedTextLabel(QWidget* parent) : QWidget(parent), textColor_(Qt::black) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Defined here because the header only declares QTextDocument, and unique_ptr needs the complete
// type to delete it.
FittedTextLabel::~FittedTextLabel() = default;

void FittedTextLabel::setAttributedText(std::unique_ptr<QTextDocument> text) {
    text_ = std::move(text);
    if (text_) {
        // Without a margin, the ideal width measures the text alone, which the scale and the
        // centring rely on.
        text_->setDocumentMargin(0);
        text_->setDefaultFont(font());
    }
    updateGeometry();
    update();
}

QString FittedTextLabel::text() const { return text_ ? text_->toPlainText() : QString(); }

void FittedTextLabel::setTextColor(const QColor& color) {
    textColor_ = color;
    update();
}

void FittedTextLabel::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    update();
}

double FittedTextLabel::displayedScale() const {
    if (!text_) return 1;
    const double ideal = text_->idealWidth();
    if (ideal <= width()) return 1;
    return std::max(minimumScaleFactor_, width() / ideal);
}

// Asks for the unscaled, unwrapped size. An empty label keeps the height of a line, so the layout
// does not jump when text arrives.
QSize FittedTextLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    if (!text_) return {0, metrics.height()};
    const QSizeF size = text_->size();
    return {int(std::ceil(text_->idealWidth())), std::max(metrics.height(), int(std::ceil(size.height())))};
}

// A minimum width of 0 lets a layout squeeze the label below its text, which is when the shrinking
// applies.
QSize FittedTextLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

// Text too wide for the label even at its smallest scale wraps at its spaces, each line centred,
// rather than lose both its ends.
std::unique_ptr<QTextDocument> FittedTextLabel::wrappedText() const {
    // Null means that text_ itself fits and is drawn as it is.
    if (!text_ || text_->idealWidth() * displayedScale() <= width()) return nullptr;
    // The wrapping is done on a copy, since text_ must stay on one line for its ideal width to be
    // measured.
    std::unique_ptr<QTextDocument> wrapped(text_->clone());
    wrapped->setDocumentMargin(0);
    wrapped->setDefaultFont(font());
    QTextOption option = wrapped->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    wrapped->setDefaultTextOption(option);
    // In the document's own units, before scaling: 100 / 0.5 gives 200, which fills 100 when drawn
    // at half size.
    wrapped->setTextWidth(width() / displayedScale());
    return wrapped;
}

// A wrapped text takes its full text width, its lines being centred within it. Text taller than
// the label gets a negative top, so it is cut evenly above and below.
QRectF FittedTextLabel::textFrame(const QTextDocument* wrapped) const {
    if (!text_) return {};
    const double scale = displayedScale();
    const QTextDocument& shown = wrapped ? *wrapped : *text_;
    const QSizeF size((wrapped ? shown.textWidth() : shown.idealWidth()) * scale, shown.size().height() * scale);
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

QRectF FittedTextLabel::textFrame() const { return textFrame(wrappedText().get()); }

void FittedTextLabel::paintEvent(QPaintEvent*) {
    if (!text_) return;
    const std::unique_ptr<QTextDocument> wrapped = wrappedText();
    QPainter painter(this);
    painter.setClipRect(rect());
    // Moves before scaling, as the frame is in label coordinates; the other way round the offset
    // would shrink too.
    painter.translate(textFrame(wrapped.get()).topLeft());
    painter.scale(displayedScale(), displayedScale());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // Colours just the text that has no colour of its own.
    context.palette.setColor(QPalette::Text, textColor_);
    (wrapped ? *wrapped : *text_).documentLayout()->draw(&painter, context);
}

void FittedTextLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && text_) text_->setDefaultFont(font());
}

}  // namespace kuldar
