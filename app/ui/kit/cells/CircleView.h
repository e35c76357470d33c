#pragma once

#include <QWidget>

namespace kuldar {

// A view that draws itself round: each time it draws, it clips to its bounds with a corner radius
// of half its height, so it shows as a circle when square and as a pill when wider. Give it a
// colour with ViewQuadrilateral::setBackgroundColor.
class CircleView : public QWidget {
    Q_OBJECT
public:
    explicit CircleView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kuldar
