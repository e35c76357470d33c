#pragma once

#include <QWidget>

#include <memory>

class QTextDocument;

namespace kuldar {

// A one-line label of styled text, centred, that shrinks its text to fit its width down to a
// fraction of its size; text that still does not fit wraps at its spaces. Text without a style
// of its own takes the label's font and text colour.
class FittedTextLabel : public QWidget {
    Q_OBJECT
public:
    explicit FittedTextLabel(QWidget* parent = nullptr);
    ~FittedTextLabel() override;

    // Shows the text; none empties the label.
    void setAttributedText(std::unique_ptr<QTextDocument> text);
    // The text shown, without its styles.
    QString text() const;
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    // 0 to 1.
    void setMinimumScaleFactor(double factor);
    // How large the text is drawn now, 1 being its own size.
    double displayedScale() const;
    // Where the text is drawn, in the label's coordinates.
    QRectF textFrame() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<QTextDocument> wrappedText() const;
    QRectF textFrame(const QTextDocument* wrapped) const;
    std::unique_ptr<QTextDocument> text_;
    QColor textColor_;
    double minimumScaleFactor_ = 1;
};

}  // namespace kuldar
