#pragma once

#include "link/init/FirmwareBinding.h"

namespace firmware_updater::test {

// Puts back the process's firmware binding when it goes.
class FirmwareBindingGuard {
public:
    FirmwareBindingGuard() : saved_(kuldar::FirmwareBinding::installed()) {}
    ~FirmwareBindingGuard() { kuldar::FirmwareBinding::install(saved_); }
    FirmwareBindingGuard(const FirmwareBindingGuard&) = delete;
    FirmwareBindingGuard& operator=(const FirmwareBindingGuard&) = delete;

private:
    kuldar::FirmwareBinding saved_;
};

}  // namespace firmware_updater::test
