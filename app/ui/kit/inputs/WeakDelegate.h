#pragma once

#include <QObject>
#include <QPointer>

namespace kuldar {

// A delegate held without owning it. A delegate that is also a QObject (a screen, a view) counts
// as gone once it is destroyed; any other delegate must outlive the holder or be cleared.
template <typename T>
class WeakDelegate {
public:
    void set(T* delegate) {
        delegate_ = delegate;
        object_ = dynamic_cast<QObject*>(delegate);
        tracked_ = object_ != nullptr;
    }
    T* get() const { return tracked_ && !object_ ? nullptr : delegate_; }

private:
    T* delegate_ = nullptr;
    QPointer<QObject> object_;
    bool tracked_ = false;
};

}  // namespace kuldar
