#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// One filter choice of a list: the label the filter screen shows, and the query parameter it
// adds (name and value). A value of none takes the parameter out of the query. The texts are
// values: a choice never changes with the text it was set from.
class FilterByModel {
public:
    FilterByModel() = default;
    FilterByModel(std::optional<QString> displayName, std::optional<QString> keyToFilter, std::optional<QString> valueToFilter)
        : displayName_(std::move(displayName)), keyToFilter_(std::move(keyToFilter)), valueToFilter_(std::move(valueToFilter)) {}

    const std::optional<QString>& displayName() const { return displayName_; }
    const std::optional<QString>& keyToFilter() const { return keyToFilter_; }
    const std::optional<QString>& valueToFilter() const { return valueToFilter_; }
    // The same values under the names the filter screens read them by.
    const std::optional<QString>& getDisplayName() const { return displayName_; }
    const std::optional<QString>& getKeyToFilter() const { return keyToFilter_; }
    const std::optional<QString>& getValueToFilter() const { return valueToFilter_; }

    void setDisplayName(const std::optional<QString>& name) { displayName_ = name; }
    void setKeyToFilter(const std::optional<QString>& key) { keyToFilter_ = key; }
    void setValueToFilter(const std::optional<QString>& value) { valueToFilter_ = value; }

private:
    std::optional<QString> displayName_;
    std::optional<QString> keyToFilter_;
    std::optional<QString> valueToFilter_;
};

}  // namespace kuldar
