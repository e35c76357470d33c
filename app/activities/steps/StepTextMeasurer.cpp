/*
 * Measures text with Qt's own layout and rounds heights up, so a fraction of a unit is not cut
 * off.
 */
#include "app/activities/steps/StepTextMeasurer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace kuldar {

namespace {

class FontTextMeasurer : public StepTextMeasurer {
public:
    double heightOfDocument(const QTextDocument& text, double width) const override {
        // Setting the margin and width changes a document, so a clone is laid out and the caller's
        // stays untouched.
        std::unique_ptr<QTextDocument> copy(text.clone());
        copy->setDocumentMargin(0);
        copy->setTextWidth(width);
        return std::ceil(copy->size().height());
    }
    double heightOfText(const QString& text, const QFont& font, double width) const override {
        if (text.isEmpty()) return 0;
        // The very large height leaves the width as the only limit on wrapping.
        const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 16777215), Qt::TextWordWrap, text);
        return std::ceil(bounds.height());
    }
};

}  // namespace

const StepTextMeasurer& StepTextMeasurer::fonts() {
    static const FontTextMeasurer measurer;
    return measurer;
}

}  // namespace kuldar
