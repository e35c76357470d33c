#pragma once

#include <QWidget>

namespace kuldar {

// The colour picker's marker: a white ring with a thin dark edge, open in the middle so the
// picked colour shows through. Clicks go through it.
class ReticuleView : public QWidget {
public:
    explicit ReticuleView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kuldar
