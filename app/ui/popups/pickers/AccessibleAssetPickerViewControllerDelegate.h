#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// Hears from the photo grid each time it has gone: the picked item's local identifier, or none.
class AccessibleAssetPickerViewControllerDelegate {
public:
    virtual ~AccessibleAssetPickerViewControllerDelegate() = default;

    virtual void accessibleAssetPickerDidPickAssetWithLocalIdentifier(const std::optional<QString>& localIdentifier) = 0;
};

}  // namespace kuldar
