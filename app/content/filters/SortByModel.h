#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// One sort choice of a list: the label shown and the service's sort key ("featured",
// "modified_date_recent", ...).
class SortByModel {
public:
    SortByModel() = default;
    explicit SortByModel(std::optional<QString> keyToSort, std::optional<QString> displayName = std::nullopt)
        : keyToSort_(std::move(keyToSort)), displayName_(std::move(displayName)) {}

    const std::optional<QString>& keyToSort() const { return keyToSort_; }
    void setKeyToSort(const std::optional<QString>& key) { keyToSort_ = key; }
    const std::optional<QString>& displayName() const { return displayName_; }
    void setDisplayName(const std::optional<QString>& name) { displayName_ = name; }

private:
    std::optional<QString> keyToSort_;
    std::optional<QString> displayName_;
};

}  // namespace kuldar
