#pragma once

#include <QImage>
#include <QList>
#include <QSize>

namespace kuldar {

// Pictures that layers let go (their widget hidden, changed or gone), kept while a list is shown
// for the layers drawn next. A list scrolled a screenful shows a screenful of new cards, each
// drawn into new pictures as big as itself: without the pool that memory is handed back to the
// system as the old cards go and handed out again page by page as the new ones are drawn, which
// costs more than drawing them. Pictures are kept only while some list holds the pool, at most
// `limitBytes`, the oldest let go first; all are let go when the last hold is released. A picture
// still shared (Qt's pixmap cache may hold a widget's picture a while longer) is kept but handed
// out only once nothing else uses it. Main thread only.
class LayerPicturePool {
public:
    static constexpr qint64 limitBytes = qint64(32) << 20;

    static LayerPicturePool& shared();

    void hold();
    void release();
    bool isHeld() const { return holds_ > 0; }

    // A kept picture of that size in pixels that nothing else uses, with the ratio set and its
    // pixels as they were; else a null image.
    QImage take(QSize pixels, double ratio);
    // Kept while the pool is held and the picture is of the layers' format, else let go.
    void give(QImage picture);
    // Lets go of one kept picture of that size that nothing else uses, just before a picture of
    // that size is made elsewhere (Qt draws a widget into one of its own): the memory goes
    // straight from one to the other instead of back to the system and out again.
    void makeRoomFor(QSize pixels);
    qint64 keptBytes() const { return bytes_; }

private:
    qsizetype indexOfFree(QSize pixels) const;
    void letGo(qsizetype index);
    void clear();

    QList<QImage> kept_;  // oldest first
    qint64 bytes_ = 0;
    int holds_ = 0;
};

}  // namespace kuldar
