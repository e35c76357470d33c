#pragma once

#include "app/ui/kit/views/Button.h"

#include <QSize>

namespace kuldar {

// The program screen's start button: green while it offers to start (normal), red while it
// offers to stop (selected), each a brighter shade while pressed. The screen switches it by its
// selected state. Its image sits 32 points (12 on a narrow window) outside the leading side of
// its content, which is inset 20 (10) points on either side. Main thread only.
class StartStopButton : public Button {
    Q_OBJECT
public:
    // What the screen's layout gives a state: its title, image and title colour.
    struct Face {
        QString title;
        Image image;
        std::optional<QColor> titleColor;
    };

    // The state backgrounds are solid images of `size`, the button's size as it is made.
    explicit StartStopButton(QSize size = QSize(120, 44), QWidget* parent = nullptr);

    // The faces of the normal (start) and selected (stop) states. Pressed while it offers to
    // stop, it keeps the stop face; disabled while selected, it takes the disabled title colour.
    void setFaces(const Face& start, const Face& stop);

    double cornerRadius() const { return cornerRadius_; }
    // Rounds the button's corners and clips it to them.
    void setCornerRadius(double radius);

    // The insets for the window the button is in and its layout direction.
    EdgeInsets imageInsetsForLayout() const;
    EdgeInsets contentInsetsForLayout() const;

protected:
    // Takes the insets for the layout as it is now, then paints.
    void paintEvent(QPaintEvent* event) override;

private:
    void setBackgrounds(QSize size);

    double cornerRadius_ = 0;
};

}  // namespace kuldar
