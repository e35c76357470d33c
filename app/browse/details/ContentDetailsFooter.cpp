// The details screen's fixed footer: where it sits, and how it fades into the end of the list.
#include "app/browse/details/ContentDetailsFooterFade.h"
#include "app/browse/details/ContentDetailsViewController.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>

namespace kuldar {

namespace {

// The band above the footer: clear at its top to nearly opaque white at its bottom.
class FooterGradientView : public QWidget {
public:
    using QWidget::QWidget;
    void setOpacity(double opacity) {
        opacity_ = opacity;
        update();
    }
    double opacity() const { return opacity_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(opacity_);
        QLinearGradient gradient(0, 0, 0, height());
        QColor top(Qt::white);
        top.setAlphaF(ContentDetailsViewController::gradientTopAlpha);
        QColor bottom(Qt::white);
        bottom.setAlphaF(ContentDetailsViewController::gradientBottomAlpha);
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter.fillRect(rect(), gradient);
    }

private:
    double opacity_ = 1;
};

}  // namespace

bool ContentDetailsViewController::isDarkStyle() const { return traitCollection().userInterfaceStyle == InterfaceStyle::Dark; }

// The desktop's windows have no bottom safe area.
double ContentDetailsViewController::bottomAnchorOffset() const { return 0; }

void ContentDetailsViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    layoutFooter();
    updateGradient();
    updateFooterView();
}

void ContentDetailsViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    updateGradient();
    showFooterOpaque();
    updateFooterView();
}

void ContentDetailsViewController::layoutFooter() {
    if (!footerContainer_) return;
    const int footerHeight = footerContainer_->height();
    footerContainer_->setGeometry(0, height() - footerHeight - int(bottomSpacing_), width(), footerHeight);
    footerContainer_->raise();
    // The fade follows the footer's width: the screen is laid out first at a default size and
    // only then at its window's (a drawer sizes it after it loaded).
    if (gradientView_) gradientView_->setGeometry(0, footerContainer_->y() - int(gradientHeight), footerContainer_->width(), int(gradientHeight));
}

// Made once in the light style; the dark style has none.
void ContentDetailsViewController::updateGradient() {
    if (!footerContainer_) return;
    if (isDarkStyle()) {
        delete gradientView_.data();
        return;
    }
    if (gradientView_) return;
    auto* gradient = new FooterGradientView(this);
    gradient->setObjectName(QStringLiteral("gradientView"));
    gradient->setAttribute(Qt::WA_TransparentForMouseEvents);
    gradient->setGeometry(0, footerContainer_->y() - int(gradientHeight), footerContainer_->width(), int(gradientHeight));
    gradient->show();
    gradient->raise();
    gradientView_ = gradient;
}

void ContentDetailsViewController::showFooterOpaque() {
    if (!footerWhiteOutView_) return;
    ViewQuadrilateral::setBackgroundColor(footerWhiteOutView_, isDarkStyle() ? QColor(Qt::black) : QColor(Qt::white));
    if (auto* gradient = dynamic_cast<FooterGradientView*>(gradientView_.data())) gradient->setOpacity(1);
}

void ContentDetailsViewController::updateFooterView() {
    if (!collectionView_) return;
    const double contentHeight = collectionView_->widget() ? collectionView_->widget()->height() : 0;
    const double distance = contentHeight - (collectionView_->viewport()->height() + collectionView_->verticalScrollBar()->value());
    const ContentDetailsFooterFade::State state =
        ContentDetailsFooterFade::stateFor(distance, contentHeight, footerHeightOffset(), bottomAnchorOffset());
    bottomSpacing_ = state.bottomConstant;
    layoutFooter();
    if (!footerWhiteOutView_) return;
    if (isDarkStyle()) {
        ViewQuadrilateral::setBackgroundColor(footerWhiteOutView_, state.alpha == 0 ? QColor(Qt::transparent) : QColor(Qt::black));
        return;
    }
    QColor white(Qt::white);
    white.setAlphaF(state.alpha);
    ViewQuadrilateral::setBackgroundColor(footerWhiteOutView_, white);
    if (auto* gradient = dynamic_cast<FooterGradientView*>(gradientView_.data())) gradient->setOpacity(state.alpha);
}

}  // namespace kuldar
