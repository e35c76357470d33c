#pragma once

#include <QWidget>

namespace kuldar {

class VerticalButton;

// The tip over the steps list while the activity has no program: its button, the icon over the
// title, on the bundle's profileButtonTitleColor inside a light-blue border, the icon and the
// title in that blue. Its colours follow the style of the window it is in.
class CreateProgramTipView : public QWidget {
    Q_OBJECT
public:
    CreateProgramTipView(const QString& title, QWidget* parent);

    VerticalButton* button() const { return button_; }

protected:
    bool event(QEvent* event) override;

private:
    void applyColours();

    VerticalButton* button_;
};

}  // namespace kuldar
