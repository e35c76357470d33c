#pragma once

#include <QWidget>

namespace kuldar {

// A row of page dots with the current page filled; in a right-to-left layout the first page is
// the rightmost dot.
class PageDotsView : public QWidget {
    Q_OBJECT
public:
    explicit PageDotsView(QWidget* parent = nullptr);

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int count);
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    // The dot of a page, in this view's coordinates.
    QRectF dotRect(int page) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
};

}  // namespace kuldar
