#pragma once

#include "app/ui/kit/views/EdgeInsets.h"

#include <QPointF>
#include <QScrollArea>

#include <memory>

namespace kuldar {

class AnimationRun;

// A scroll area with the content inset and content offset screens move when something covers
// part of it: an inset adds that much room to scroll on its side (the content can then be scrolled
// out from under whatever covers the edge); the offset is the scrolled position.
class ScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    // The kit's scroll bars (a thin grey thumb over a clear track) on another scrolling view.
    static void useKitScrollBars(QAbstractScrollArea& area);

    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& inset);

    // Kept within the scrollable range.
    QPointF contentOffset() const;
    void setContentOffset(const QPointF& offset, bool animated);

private:
    EdgeInsets contentInset_;
    std::shared_ptr<AnimationRun> scrolling_;
};

}  // namespace kuldar
