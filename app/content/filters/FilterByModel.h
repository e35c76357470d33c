#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace kuldar {

// One filter choice of a list: the label the filter screen shows, and the query parameter it
// adds (name and value). A value of none takes the parameter out of the query. Copies are the
// same choice: they share their texts, and two choices are equal only when they are one choice
// (a chosen value matches the offered value it was taken from, not another with equal texts).
// The texts are values: a choice never changes with the string it was set from.
class FilterByModel {
public:
    FilterByModel() : texts_(std::make_shared<Texts>()) {}
    FilterByModel(std::optional<QString> displayName, std::optional<QString> keyToFilter, std::optional<QString> valueToFilter)
        : texts_(std::make_shared<Texts>(Texts{std::move(displayName), std::move(keyToFilter), std::move(valueToFilter)})) {}

    const std::optional<QString>& displayName() const { return texts_->displayName; }
    const std::optional<QString>& keyToFilter() const { return texts_->keyToFilter; }
    const std::optional<QString>& valueToFilter() const { return texts_->valueToFilter; }
    // The same values under the names the filter screens read them by.
    const std::optional<QString>& getDisplayName() const { return texts_->displayName; }
    const std::optional<QString>& getKeyToFilter() const { return texts_->keyToFilter; }
    const std::optional<QString>& getValueToFilter() const { return texts_->valueToFilter; }

    void setDisplayName(const std::optional<QString>& name) { texts_->displayName = name; }
    void setKeyToFilter(const std::optional<QString>& key) { texts_->keyToFilter = key; }
    void setValueToFilter(const std::optional<QString>& value) { texts_->valueToFilter = value; }

    friend bool operator==(const FilterByModel& left, const FilterByModel& right) { return left.texts_ == right.texts_; }

private:
    struct Texts {
        std::optional<QString> displayName;
        std::optional<QString> keyToFilter;
        std::optional<QString> valueToFilter;
    };
    std::shared_ptr<Texts> texts_;
};

}  // namespace kuldar
