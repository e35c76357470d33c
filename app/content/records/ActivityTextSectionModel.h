#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// A block of text on a details page, made by the detail screens' data sources.
struct ActivityTextSectionModel {
    ActivityTextSectionModel() = default;
    ActivityTextSectionModel(std::optional<QString> header, std::optional<QString> subHeader, std::optional<QString> description)
        : headerText(std::move(header)), subHeaderText(std::move(subHeader)), descriptionText(std::move(description)) {}

    std::optional<QString> headerText;
    std::optional<QString> subHeaderText;
    std::optional<QString> descriptionText;
};

}  // namespace kuldar
