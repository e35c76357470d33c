#pragma once

#include <functional>
#include <utility>

namespace kuldar {

// Keeps a change subscription of the object store going: deliveries stop when it is invalidated
// or destroyed, so a screen holding one as a member ends its subscription with itself.
class NotificationToken {
public:
    NotificationToken() = default;
    explicit NotificationToken(std::function<void()> stop) : stop_(std::move(stop)) {}
    ~NotificationToken() { invalidate(); }
    NotificationToken(NotificationToken&& other) noexcept : stop_(std::exchange(other.stop_, nullptr)) {}
    NotificationToken& operator=(NotificationToken&& other) noexcept {
        if (this != &other) {
            invalidate();
            stop_ = std::exchange(other.stop_, nullptr);
        }
        return *this;
    }
    NotificationToken(const NotificationToken&) = delete;
    NotificationToken& operator=(const NotificationToken&) = delete;

    void invalidate() {
        if (auto stop = std::exchange(stop_, nullptr)) stop();
    }
    bool isValid() const { return bool(stop_); }

private:
    std::function<void()> stop_;
};

}  // namespace kuldar
