#pragma once

#include "app/content/filters/FilterByModel.h"

#include <QList>
#include <QString>

namespace kuldar {

// One dropdown of the filter screen: its name and the values it offers. Made only whole.
class FilterDropdownModel {
public:
    static FilterDropdownModel initWithDisplayName(const QString& displayName, const QList<FilterByModel>& filterOptions) {
        return FilterDropdownModel(displayName, filterOptions);
    }

    QString displayName;
    QList<FilterByModel> filterOptions;

private:
    FilterDropdownModel(QString name, QList<FilterByModel> options) : displayName(std::move(name)), filterOptions(std::move(options)) {}
};

}  // namespace kuldar
