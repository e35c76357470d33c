#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// What a screen that asked for a document hears: the chosen file's link text, or none when the
// user cancelled.
class DocumentPickerDelegate {
public:
    virtual ~DocumentPickerDelegate() = default;

    virtual void didSelectDocumentWithURL(const std::optional<QString>& url) = 0;
};

}  // namespace kuldar
