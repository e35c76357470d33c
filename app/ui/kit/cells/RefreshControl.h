#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace kuldar {

class ActivityIndicatorView;

// The pull-to-refresh control of a grid (CollectionView::setRefreshControl). Pulling the grid
// down past its top (the wheel turned on upwards while the grid is at its top) starts it: it
// shows its spinner above the content and sends valueChanged once; the owner loads and calls
// endRefreshing. beginRefreshing shows it without sending anything.
class RefreshControl : public QWidget {
    Q_OBJECT
public:
    // The room it takes above the content while refreshing.
    static constexpr int height = 60;

    explicit RefreshControl(QWidget* parent = nullptr);

    QColor tintColor() const { return tintColor_; }
    void setTintColor(const QColor& color);
    bool isRefreshing() const { return refreshing_; }
    void beginRefreshing();
    void endRefreshing();
    // The user's pull: starts refreshing and sends valueChanged, unless it is refreshing already.
    void pullToRefresh();

signals:
    void valueChanged();
    // The grid makes room for the control or takes it back.
    void refreshingChanged(bool refreshing);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setRefreshing(bool refreshing);

    QPointer<ActivityIndicatorView> spinner_;
    QColor tintColor_{Qt::gray};
    bool refreshing_ = false;
};

}  // namespace kuldar
