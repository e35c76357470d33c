#pragma once

#include <QLabel>

namespace kuldar {

// A key cap of the keyboard picture: centred text (or an arrow picture) on white inside a
// 2-point border in the text colour, optionally lifted by a soft shadow. Its content may be
// turned (`rotation`, radians). Border and shadow are its layer's (ViewLayer).
class KeyboardLabel : public QLabel {
public:
    explicit KeyboardLabel(const QString& text = {}, QWidget* parent = nullptr);

    bool hasShadow() const { return hasShadow_; }
    void setHasShadow(bool hasShadow);
    // An arrow picture (pointing up, turned with the cap) instead of the text.
    bool showsArrow() const { return showsArrow_; }
    void setShowsArrow(bool showsArrow);
    double rotation() const { return rotation_; }
    void setRotation(double radians);
    // A held key is lit: filled with the accent colour, its text white, so that the user sees
    // which keys the drive screen hears.
    bool isLit() const { return lit_; }
    void setLit(bool lit);
    QColor textColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The text takes three fifths of the cap's height, so caps of every size read alike.
    void resizeEvent(QResizeEvent* event) override;

private:
    bool hasShadow_ = false;
    bool showsArrow_ = false;
    double rotation_ = 0;
    bool lit_ = false;
};

}  // namespace kuldar
