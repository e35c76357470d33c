/*
 * Recycles image memory through a list ordered by age: give appends, while take and makeRoomFor
 * remove the first free picture of the wanted size. bytes_ changes along with the list, so it
 * stays the total size of what is kept.
 */
#include "app/ui/kit/views/LayerPicturePool.h"

namespace kuldar {

// Never destroyed: a layer may let go of its pictures as the last widgets go at exit.
LayerPicturePool& LayerPicturePool::shared() {
    static auto* const pool = new LayerPicturePool;
    return *pool;
}

void LayerPicturePool::hold() { ++holds_; }

void LayerPicturePool::release() {
    // A release without a hold is ignored; a negative count would swallow the next hold.
    if (holds_ > 0 && --holds_ == 0) clear();
}

QImage LayerPicturePool::take(QSize pixels, double ratio) {
    const qsizetype index = indexOfFree(pixels);
    if (index < 0) return {};
    QImage picture = kept_.takeAt(index);
    bytes_ -= picture.sizeInBytes();
    picture.setDevicePixelRatio(ratio);
    return picture;
}

void LayerPicturePool::give(QImage picture) {
    if (!isHeld() || picture.isNull() || picture.format() != QImage::Format_ARGB32_Premultiplied) return;
    // Without this check, an oversized picture would push out all the others and then itself.
    if (picture.sizeInBytes() > limitBytes) return;
    bytes_ += picture.sizeInBytes();
    kept_.append(std::move(picture));
    while (bytes_ > limitBytes) letGo(0);
}

void LayerPicturePool::makeRoomFor(QSize pixels) {
    if (const qsizetype index = indexOfFree(pixels); index >= 0) letGo(index);
}

qsizetype LayerPicturePool::indexOfFree(QSize pixels) const {
    // isDetached is true when no other QImage shares the pixels, so a new owner can draw without
    // forcing a copy.
    for (qsizetype index = 0; index < kept_.size(); ++index)
        if (kept_[index].size() == pixels && kept_[index].isDetached()) return index;
    return -1;
}

void LayerPicturePool::letGo(qsizetype index) {
    // The size must be read before the picture leaves the list.
    bytes_ -= kept_[index].sizeInBytes();
    kept_.removeAt(index);
}

void LayerPicturePool::clear() {
    kept_.clear();
    bytes_ = 0;
}

}  // namespace kuldar
