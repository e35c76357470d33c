/*
 * Keeps a spinner centred in the control and tracks whether a refresh is running. The programmatic
 * calls and the user's pull both go through setRefreshing, which switches the spinner, the
 * visibility and refreshingChanged together; the pull alone adds valueChanged.
 */
#include "app/ui/kit/cells/RefreshControl.h"

#include "app/ui/kit/views/ActivityIndicatorView.h"

namespace kuldar {

namespace {
constexpr int spinnerSide = 32;
}  // namespace

RefreshControl::RefreshControl(QWidget* parent) : QWidget(parent), spinner_(new ActivityIndicatorView(this)) {
    setObjectName(QStringLiteral("RefreshControl"));
    spinner_->setColor(tintColor_);
    spinner_->setHidesWhenStopped(true);
    spinner_->resize(spinnerSide, spinnerSide);
    hide();
}

void RefreshControl::setTintColor(const QColor& color) {
    tintColor_ = color;
    spinner_->setColor(color);
}

void RefreshControl::beginRefreshing() { setRefreshing(true); }

void RefreshControl::endRefreshing() { setRefreshing(false); }

void RefreshControl::pullToRefresh() {
    if (refreshing_) return;
    setRefreshing(true);
    emit valueChanged();
}

void RefreshControl::setRefreshing(bool refreshing) {
    // A repeated request stops here, so refreshingChanged is sent only on a real change of state.
    if (refreshing_ == refreshing) return;
    refreshing_ = refreshing;
    if (refreshing) spinner_->startAnimating();
    else spinner_->stopAnimating();
    setVisible(refreshing);
    emit refreshingChanged(refreshing);
}

void RefreshControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // QWidget::height() is qualified because the class's own constant height hides it. At a width
    // of 200 the spinner's x is (200 - 32) / 2 = 84.
    spinner_->move((width() - spinnerSide) / 2, (QWidget::height() - spinnerSide) / 2);
}

}  // namespace kuldar
