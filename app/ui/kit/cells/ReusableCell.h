#pragma once

#include "app/ui/kit/views/Nib.h"

#include <QMetaObject>
#include <QWidget>

#include <optional>

namespace kuldar {

// A row of a list or an item of a grid: its content goes into contentView(), which always fills
// the cell. A cell whose look is a layout registered by name (Nib) is made by that layout, which
// connects the cell's outlets and then calls awakeFromNib() (the set-up the layout itself cannot
// express).
class ReusableCell : public QWidget {
    Q_OBJECT
public:
    explicit ReusableCell(QWidget* parent = nullptr);

    QWidget* contentView() const { return contentView_; }
    virtual void awakeFromNib() {}

    // A cell class's reuse identifier: its class name without namespace.
    static QString identifierOf(const QMetaObject& cellClass);
    // The layout registered under a cell class's identifier, if any.
    static std::optional<Nib> nibOf(const QMetaObject& cellClass) { return Nib::nibWithNibName(identifierOf(cellClass)); }
    // A new cell from the layout registered under `T`'s identifier; none without one.
    template <typename T>
    static T* instantiateFromNib() {
        return static_cast<T*>(instantiateFromNib(T::staticMetaObject));
    }
    // The same for a class named by its meta-object: a cell of that class, which keeps the
    // layout's other top-level objects, or none (the layout's objects are then deleted).
    static ReusableCell* instantiateFromNib(const QMetaObject& cellClass);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // After every change of size, with the content view already laid out.
    virtual void layoutSubviews() {}

private:
    void settleLayouts();

    QWidget* contentView_;
};

}  // namespace kuldar
