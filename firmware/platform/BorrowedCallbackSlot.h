#pragma once

// A Bluetooth platform's one callback slot, borrowed by the engine while an update runs: what
// was in it is saved when the engine takes it and put back exactly, also when it was empty, when
// the engine gives it back. Each of the engine's two platform bridges holds one.
#include <utility>

namespace firmware_updater {

template <typename Callback>
class BorrowedCallbackSlot {
public:
    using Get = Callback (*)();
    using Set = int (*)(Callback);

    BorrowedCallbackSlot(Get get, Set set) : get_(get), set_(set) {}

    // A second take before giveBack keeps what the first one saved.
    void take(Callback own)
    {
        if (!held_) {
            saved_ = get_();
            held_ = true;
        }
        set_(own);
    }

    // Without a take, changes nothing.
    void giveBack()
    {
        if (!held_) {
            return;
        }
        held_ = false;
        set_(std::exchange(saved_, nullptr));
    }

    bool held() const { return held_; }

private:
    Get get_;
    Set set_;
    Callback saved_ = nullptr;
    bool held_ = false;
};

}  // namespace firmware_updater
