#pragma once

#include <QLabel>

namespace kuldar {

// The application's label: a QLabel that can shrink a one-line text to fit its width, down to a
// fraction of its font's size, as the layouts of the original screens ask of their labels.
// Shrinking only changes how the text is drawn; font() stays the design font.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    // 0 to 1; 0 lets the text shrink down to one point.
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);

    // The point size the text is drawn at now.
    double displayedPointSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool shrinks() const;
    QRect textRoom() const;

    bool adjustsFontSizeToFitWidth_ = false;
    double minimumScaleFactor_ = 0;
};

}  // namespace kuldar
