#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>

namespace kuldar {

// The base of views whose content is the layout (Nib) registered under their class's plain
// name (without namespace; every subclass declares Q_OBJECT). The layout is built once, with
// the view as its owner, and its first view is pinned to the view's edges. Make views with
// make<T>(...), which loads the content at once (so the layout's outlets are connected when it
// returns); a view made otherwise loads it when first polished (shown or measured).
class BaseXibView : public QWidget {
    Q_OBJECT
public:
    template <typename T, typename... Args>
    static T* make(Args&&... args) {
        T* view = new T(std::forward<Args>(args)...);
        static_cast<BaseXibView*>(view)->loadXibOnce();
        return view;
    }

    QString nibName() const;
    // The layout's first view, or none (before loading, or without a layout of that name).
    QWidget* contentView() const { return contentView_; }
    bool isXibLoaded() const { return loaded_; }

protected:
    explicit BaseXibView(QWidget* parent = nullptr) : QWidget(parent) {}
    // Subclasses that need more set-up override it and call the base first.
    virtual void loadXib();
    bool event(QEvent* event) override;

private:
    void loadXibOnce();

    bool loaded_ = false;
    QPointer<QWidget> contentView_;
};

}  // namespace kuldar
