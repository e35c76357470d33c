#pragma once

#include "app/drive/charts/KeptArea.h"

#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <deque>
#include <optional>
#include <vector>

class QPainter;

namespace kuldar {

// One line of a live chart, stroked onto kept pictures: the line is held in chunks of at most
// `chunkSegments` segments, each stroked once onto a picture of its own bounds. New points at
// either end are stroked onto the chunk at that end; points lost at an end are wiped from the
// chunk there, which restrokes only its segments that cross the wiped place; the other chunks'
// pictures stay as they are. A chunk at an end keeps room to grow on its picture; a full one is
// cut to its strokes, so that the pictures of a dense line hardly overlap. Each segment is stroked
// on its own, as the chart library strokes a solid line, so a line drawn in pieces looks like one
// drawn whole.
//
// Points are in pixels of the line's picture space (the owner maps values to it).
class KeptLine {
public:
    static constexpr qsizetype chunkSegments = 64;
    // For a long path that goes over itself (the location chart's): each picture covers as much
    // as a whole turn would, so the paint composes a few pictures where dozens would overlap.
    static constexpr qsizetype pathChunkSegments = 512;
    // A chunk whose picture would be larger than this on either side is stroked at every paint.
    static constexpr int largestPicture = 4096;

    explicit KeptLine(const QPen& pen, qreal devicePixelRatio = 1, qsizetype segmentsPerChunk = chunkSegments);

    const QPen& pen() const { return pen_; }
    const std::vector<QPointF>& points() const { return points_; }

    // Whether `points` follow from the line's points by adding or dropping points at its ends.
    bool follows(const std::vector<QPointF>& points) const;
    // Brings the strokes up to `points`; answers the parts of the picture space that changed.
    KeptArea update(const std::vector<QPointF>& points);
    // The line will not grow (a later line took over): the pictures at its ends are cut to their
    // strokes too, since every paint of the places they cover composes them.
    void settle();
    // The part of the picture space the line covers, whole and chunk by chunk.
    QRectF bounds() const;
    KeptArea area() const;
    // Pixels of the kept pictures.
    qint64 keptPixels() const;
    // Draws the line, moved by `offset`, where it meets `exposed` (in the painter's coordinates).
    void paint(QPainter& painter, QPointF offset, const QRectF& exposed) const;

    // Segments stroked so far, onto pictures or at paints.
    qint64 strokedSegments() const { return strokedSegments_; }

private:
    struct Chunk {
        std::vector<QPointF> points;
        QRectF bounds;
        QImage picture;
    };
    struct Change {
        qsizetype dropFront = 0;
        qsizetype dropBack = 0;
        qsizetype addFront = 0;
        qsizetype addBack = 0;
    };

    static std::optional<Change> changeTo(const std::vector<QPointF>& from, const std::vector<QPointF>& to);
    KeptArea rebuild(const std::vector<QPointF>& points);
    KeptArea dropFront(qsizetype count);
    KeptArea dropBack(qsizetype count);
    KeptArea addFront(const std::vector<QPointF>& points, qsizetype count);
    KeptArea addBack(const std::vector<QPointF>& points, qsizetype from);
    QRectF segmentBounds(QPointF from, QPointF to) const;
    // The bounds of the chunk's segments from `first` to `last` (point indices).
    QRectF segmentsBounds(const Chunk& chunk, qsizetype first, qsizetype last) const;
    // The places of the same segments: consecutive ones together while their rectangle covers
    // little more than they do, so that a curve is not repainted as the box around it.
    KeptArea segmentsArea(const Chunk& chunk, qsizetype first, qsizetype last) const;
    KeptArea chunkArea(const Chunk& chunk) const;
    // Strokes the chunk's segments from `first` to `last` (point indices), making its picture
    // anew, whole, when they leave it.
    KeptArea stroke(Chunk& chunk, qsizetype first, qsizetype last);
    // A new picture of the chunk, with room to grow when `slack`.
    QRectF redraw(Chunk& chunk, bool slack = true);
    // Clears the places of the chunk's picture and strokes again what of its segments crosses them.
    void wipe(Chunk& chunk, const KeptArea& places);
    // `segments`: the bounds of each of the chunk's segments.
    void wipePlace(Chunk& chunk, const std::vector<QRectF>& segments, const QRectF& place);
    // A chunk that will not grow: its picture is cut to its strokes.
    void seal(Chunk& chunk);
    void strokeSegments(QPainter& painter, const Chunk& chunk, qsizetype first, qsizetype last) const;

    QPen pen_;
    qreal devicePixelRatio_;
    qsizetype segmentsPerChunk_;
    std::vector<QPointF> points_;
    std::deque<Chunk> chunks_;
    mutable qint64 strokedSegments_ = 0;
    bool settled_ = false;
};

}  // namespace kuldar
