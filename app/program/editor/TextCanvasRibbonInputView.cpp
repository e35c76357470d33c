/*
 * Builds, lays out and paints one ribbon key. A factory call gives the key its colours, font,
 * entry and edges, and the first resize or show event turns these into child labels and border
 * lines. Later layout passes only move the labels, so the entry, font and edges must be set before
 * that first pass. A state change recolours the label, shows or hides the hints and repaints, and
 * painting takes the background from the current state and the lines from the current size.
 */
#include "app/program/editor/TextCanvasRibbonInputView.h"

#include "app/program/editor/TextCanvasRibbonLabel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace kuldar {

namespace {

constexpr double hintTopInset = 4;
constexpr double hintSideMargin = 10;

QColor white() { return TrovColor(1, 1, 1); }

}  // namespace

TextCanvasRibbonInputView::TextCanvasRibbonInputView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

TextCanvasRibbonInputView* TextCanvasRibbonInputView::inputViewForBaseRowWithModel(const TextCanvasRibbonModel& model,
                                                                                   unsigned borderedEdges) {
    return makeKey(model, borderedEdges, true);
}

TextCanvasRibbonInputView* TextCanvasRibbonInputView::inputViewForExtraRowWithModel(const TextCanvasRibbonModel& model,
                                                                                    unsigned borderedEdges) {
    return makeKey(model, borderedEdges, false);
}

// The key comes back without a parent, so the caller must give it one or delete it. An extra-row
// key looks the same Pressed as Selected, while a pressed base-row key has a background of its own
// and keeps its normal text colour.
TextCanvasRibbonInputView* TextCanvasRibbonInputView::makeKey(const TextCanvasRibbonModel& model, unsigned borderedEdges,
                                                              bool baseRow) {
    auto* key = new TextCanvasRibbonInputView;
    key->setBackgroundColor(baseRow ? TrovColor::ribbonButtonBottomRowNormalColor().toQColor() : white(), Normal);
    key->setBackgroundColor(TrovColor::ribbonButtonSelectedColor(), Selected);
    key->setBackgroundColor(baseRow ? TrovColor::ribbonButtonBottomRowHighlightedColor() : TrovColor::ribbonButtonSelectedColor(),
                            Pressed);
    key->setTextColor(TrovColor::ribbonNormalTextColor(), Normal);
    key->setTextColor(white(), Selected);
    key->setTextColor(baseRow ? TrovColor::ribbonNormalTextColor().toQColor() : white(), Pressed);
    key->setCenterOffset(baseRow ? 4 : 0);
    // The entry's offset enlarges the label: an offset of 2 gives size 17. The first layout hands
    // this font to the labels.
    key->setFont(TrovFont::boldTitleTrovFontOfSize(baseFontSize + model.fontOffset));
    key->setRibbonTextModel(model);
    key->setEdgesToBorder(borderedEdges);
    return key;
}

TextCanvasRibbonLabel* TextCanvasRibbonInputView::labelWithText(const QString& text, const QFont& font) {
    return new TextCanvasRibbonLabel(text, font);
}

double TextCanvasRibbonInputView::lineThicknessForScale(double scale) { return scale >= 2.0 ? 0.5 : 1.0; }

void TextCanvasRibbonInputView::setTextColor(const QColor& color, unsigned state) {
    if (color.isValid()) textColors_.insert(state, color);
}

void TextCanvasRibbonInputView::setBackgroundColor(const QColor& color, unsigned state) {
    if (color.isValid()) backgroundColors_.insert(state, color);
}

// States are looked up as whole numbers, not combined as bits, so 3 matches neither Selected nor
// Pressed. Before the first layout pass there is no label to colour: the state is only stored, and
// buildContent then puts it back to Normal.
void TextCanvasRibbonInputView::setState(unsigned state) {
    state_ = state;
    if (inputCharacterLabel_) {
        const QColor text = textColorForState(state);
        if (text.isValid()) inputCharacterLabel_->setTextColor(text);
    }
    if (extraOptionsContainer_) extraOptionsContainer_->setVisible(state == Normal);
    update();
}

void TextCanvasRibbonInputView::layoutSubviews() {
    // The label pointer doubles as the mark that the content exists, so building happens once
    // however many resize and show events follow.
    if (!inputCharacterLabel_) buildContent();
    placeContent();
}

void TextCanvasRibbonInputView::buildContent() {
    inputCharacterLabel_ = labelWithText(ribbonTextModel_.displayString, font());
    inputCharacterLabel_->setParent(this);
    inputCharacterLabel_->setRotation(ribbonTextModel_.transform);
    // Qt keeps a child added to an already visible widget hidden until it is shown explicitly, and
    // this can run from the key's show event.
    inputCharacterLabel_->show();
    if (ribbonTextModel_.extraOptions) buildExtraOptions();
    addBorders();
    setState(Normal);
}

void TextCanvasRibbonInputView::buildExtraOptions() {
    extraOptionsContainer_ = new QWidget(this);
    for (const TextCanvasRibbonModel& option : *ribbonTextModel_.extraOptions) {
        QFont hintFont = font();
        hintFont.setPointSizeF(hintFontSize + option.fontOffset);
        TextCanvasRibbonLabel* hint = labelWithText(option.displayString, hintFont);
        hint->setParent(extraOptionsContainer_);
        hint->setTextColor(TrovColor::ribbonExtraOptionTextColor());
        hint->setRotation(option.transform);
        hintLabels_.append(hint);
    }
    extraOptionsContainer_->show();
}

// The label loses at the bottom what it is pushed down at the top, so its centred text moves by
// half the offset: with offset 4 on a key 54 high it covers 4 to 54 and centres on 29 instead of
// 27.
void TextCanvasRibbonInputView::placeContent() {
    const double offset = centerOffset_;
    inputCharacterLabel_->setGeometry(0, int(std::lround(offset)), width(), std::max(0, height() - int(std::lround(offset))));
    if (!extraOptionsContainer_) return;
    int labelHeight = 0;
    for (const TextCanvasRibbonLabel* hint : std::as_const(hintLabels_)) labelHeight = std::max(labelHeight, hint->sizeHint().height());
    const int top = int(hintTopInset);
    extraOptionsContainer_->setGeometry(0, 0, width(), hintLabels_.isEmpty() ? 0 : top + labelHeight);
    if (hintLabels_.size() == 1) {
        hintLabels_.first()->setGeometry(0, top, width(), labelHeight);
        return;
    }
    // Side by side with equal widths, no gap between them, a margin at both ends.
    const double span = (width() - 2 * hintSideMargin) / double(hintLabels_.size());
    // Both edges are rounded from the same formula, so neighbours meet without gap or overlap. On
    // a key 100 wide with three hints the edges fall at 10, 37, 63 and 90, giving widths 27, 26
    // and 27. On a key under 20 wide the span is negative and the widths are held at 0.
    for (qsizetype index = 0; index < hintLabels_.size(); ++index) {
        const auto left = int(std::lround(hintSideMargin + index * span));
        const auto right = int(std::lround(hintSideMargin + (index + 1) * span));
        hintLabels_[index]->setGeometry(left, top, std::max(0, right - left), labelHeight);
    }
}

// Appends to borderEdges_ without clearing it, so it belongs to the single build. An edge set of 3
// is Top and Left and yields two lines.
void TextCanvasRibbonInputView::addBorders() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    lineThickness_ = lineThicknessForScale(screen ? screen->devicePixelRatio() : 1.0);
    // The bottom edge never gets a line.
    for (const Edge edge : {Top, Right, Left})
        if (edgesToBorder_ & edge) borderEdges_.append(edge);
    update();
}

QList<TextCanvasRibbonInputView::BorderLine> TextCanvasRibbonInputView::borderLines() const {
    QList<BorderLine> lines;
    const double thickness = lineThickness_;
    for (const Edge edge : borderEdges_) {
        switch (edge) {
        case Top:
            lines.append({edge, QRectF(0, 0, width(), thickness)});
            break;
        case Right:
            lines.append({edge, QRectF(width() - thickness, 0, thickness, height())});
            break;
        default:
            // Qt cuts a widget's painting at its edges, so the left line lies on the key's own
            // first column rather than just outside it.
            lines.append({edge, QRectF(0, 0, thickness, height())});
            break;
        }
    }
    return lines;
}

void TextCanvasRibbonInputView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void TextCanvasRibbonInputView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutSubviews();
}

void TextCanvasRibbonInputView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = backgroundColorForState(state_);
    // The background goes first so that the dividers stay visible over it; the child labels paint
    // after their parent and land on top.
    if (background.isValid()) painter.fillRect(rect(), background);
    for (const BorderLine& line : borderLines()) painter.fillRect(line.frame, TrovColor::ribbonInputDividerViewColor().toQColor());
}

}  // namespace kuldar
