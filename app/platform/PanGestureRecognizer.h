#pragma once

#include "app/platform/GestureRecognizer.h"

namespace kuldar {

// Begins once a finger has moved more than the starting distance from where it touched, then
// reports every move as Changed and ends when the finger lifts. A finger lifted before it moved
// that far fails the gesture.
class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    static constexpr double startingDistance = 10;

    // How far the finger has moved since it touched.
    QPointF translation() const { return location() - start_; }

protected:
    void began(QPointF location) override;
    void moved(QPointF location) override;
    void ended(QPointF location) override;

private:
    QPointF start_;
};

}  // namespace kuldar
