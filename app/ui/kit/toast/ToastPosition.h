#pragma once

#include <QPointF>
#include <QSize>

namespace kuldar {

// Where a toast stands in its window: a named place, or its centre at a point.
struct ToastPosition {
    enum class Place { Top, Center, Bottom, Point };

    Place place = Place::Bottom;
    QPointF point;

    static ToastPosition top() { return {Place::Top, {}}; }
    static ToastPosition center() { return {Place::Center, {}}; }
    static ToastPosition bottom() { return {Place::Bottom, {}}; }
    static ToastPosition at(QPointF centre) { return {Place::Point, centre}; }
    bool isPoint() const { return place == Place::Point; }

    // The toast's centre in a window of `window` size; named places keep `padding` from the edge.
    QPointF centreIn(QSize window, QSize toast, int padding) const;

    friend bool operator==(const ToastPosition&, const ToastPosition&) = default;
};

}  // namespace kuldar
