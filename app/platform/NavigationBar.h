#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

namespace kuldar {

class BarButtonItem;
class NavigationItem;

struct NavigationBarAppearance {
    QColor backgroundColor = QColor(0xF7, 0xF7, 0xF7);  // an invalid or fully transparent colour paints nothing
    QFont titleFont;                                   // the application font when left unset
    QColor titleColor = Qt::black;
    QFont itemFont;          // of the items' and the back button's texts; the application font when left unset
    QColor itemTitleColor;   // of the items' texts; the tint colour when invalid
    QIcon backIndicatorImage;  // before the back button's text; a chevron in the text when none
};

// The bar of a navigation stack: the top screen's title (or title widget) in the middle, its left
// items or a back button at the leading edge, its right items at the trailing edge.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barHeight = 50;
    static constexpr int sideMargin = 8;
    static constexpr int itemSpacing = 8;

    explicit NavigationBar(QWidget* parent = nullptr);

    // What every bar made afterwards starts with (the application sets them once at start-up);
    // a bar's own setters still override them.
    static void setDefaultAppearance(const NavigationBarAppearance& appearance);
    static NavigationBarAppearance defaultAppearance();
    static void setDefaultTintColor(const QColor& color);
    static QColor defaultTintColor();
    // A bar button's look: no panel under the pointer, as the bar's white images would vanish on
    // the style's light hover panel; a faint shade while pressed.
    static QString plainButtonStyleSheet();

    void setAppearance(const NavigationBarAppearance& appearance);
    const NavigationBarAppearance& appearance() const { return appearance_; }
    // The colour of the items' texts and images, and of the back button.
    void setTintColor(const QColor& color);
    QColor tintColor() const { return tint_; }

    // Shows `item`; `below` is the item of the screen underneath (null at the root), whose back
    // button is shown unless `item` hides it or has left items. The back button calls `back`.
    void setItems(NavigationItem* item, NavigationItem* below, std::function<void()> back);

    QLabel* titleLabel() const { return title_; }
    QAbstractButton* backButton() const { return backButton_; }
    // The widgets standing for the left and right items, in order, the back button excluded.
    QList<QWidget*> leftWidgets() const { return left_; }
    QList<QWidget*> rightWidgets() const { return right_; }

    QSize sizeHint() const override { return {320, barHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* widgetFor(BarButtonItem* item);
    QAbstractButton* makeButton(const QString& text, const QIcon& icon, bool bold);
    void layoutContents();

    NavigationBarAppearance appearance_;
    QColor tint_;
    QPointer<NavigationItem> item_;
    QPointer<NavigationItem> below_;
    std::function<void()> back_;
    QLabel* title_;
    QPointer<QWidget> titleView_;
    QAbstractButton* backButton_ = nullptr;
    QList<QWidget*> left_;
    QList<QWidget*> right_;
    QList<QWidget*> made_;  // buttons and gaps this bar made for the current items
    QMetaObject::Connection itemChanged_;
    QMetaObject::Connection belowChanged_;
};

}  // namespace kuldar
