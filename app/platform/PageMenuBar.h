#pragma once

#include "app/platform/PageMenuOptions.h"

#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace kuldar {

// The row of tabs of a PageMenu: each page's title in a tab of the options' width, the selected
// one in its own colour over the selection indicator. A click on a tab reports its index.
class PageMenuBar : public QWidget {
    Q_OBJECT
public:
    explicit PageMenuBar(QWidget* parent = nullptr);

    void setTitles(const QStringList& titles);
    const QStringList& titles() const { return titles_; }
    void setOptions(const PageMenuOptions& options, double menuWidth);
    void setSelectedIndex(int index);
    int selectedIndex() const { return selected_; }
    void setTabPressed(std::function<void(int)> pressed) { pressed_ = std::move(pressed); }

    // Where the first tab starts: centred within the menu width when the options say so.
    static double firstTabX(const PageMenuOptions& options, double menuWidth, int count);
    QRectF tabRect(int index) const;
    // The title as its tab shows it: cut with an ellipsis where the tab is too narrow.
    QString shownTitle(int index) const;
    // The width the tabs take, margins included: at least the menu width.
    double contentWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList titles_;
    PageMenuOptions options_;
    double menuWidth_ = 0;
    int selected_ = 0;
    std::function<void(int)> pressed_;
};

}  // namespace kuldar
