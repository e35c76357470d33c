#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace kuldar {

class BarButtonItem;

// What a screen shows in its navigation bar while it is on top of a stack. Items given here
// become children of the navigation item. Any change emits `changed`, and the bar follows.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QString title() const { return title_; }
    void setTitle(const QString& title);
    // A widget shown instead of the title text.
    QWidget* titleView() const { return titleView_; }
    void setTitleView(QWidget* view);

    QList<BarButtonItem*> leftItems() const { return leftItems_; }
    void setLeftItems(const QList<BarButtonItem*>& items);
    QList<BarButtonItem*> rightItems() const { return rightItems_; }
    void setRightItems(const QList<BarButtonItem*>& items);

    // The back button shown by the screens pushed above this one; by default a text button with
    // this screen's title (or "Back").
    BarButtonItem* backItem() const { return backItem_; }
    void setBackItem(BarButtonItem* item);
    // True hides the back button of this screen; left items also replace it.
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides);

signals:
    void changed();

private:
    void adopt(const QList<BarButtonItem*>& items);

    QString title_;
    QPointer<QWidget> titleView_;
    QList<BarButtonItem*> leftItems_;
    QList<BarButtonItem*> rightItems_;
    BarButtonItem* backItem_ = nullptr;
    bool hidesBackButton_ = false;
};

}  // namespace kuldar
