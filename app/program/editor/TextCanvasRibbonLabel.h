#pragma once

#include <QLabel>

namespace kuldar {

// A centred label of a ribbon key whose text may be turned about the label's centre by a number
// of degrees (clockwise on screen); its frame stays upright, as the key lays it out.
class TextCanvasRibbonLabel : public QLabel {
    Q_OBJECT

public:
    TextCanvasRibbonLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);

    int rotation() const { return rotation_; }
    void setRotation(int degrees);
    void setTextColor(const QColor& color);
    QColor textColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int rotation_ = 0;
};

}  // namespace kuldar
