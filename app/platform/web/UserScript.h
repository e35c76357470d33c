#pragma once

#include <QString>

namespace kuldar {

// A script a web view runs in every document it loads: when the document is created (before the
// page's own scripts) or once it has been parsed, in the main frame only or in every frame.
struct UserScript {
    enum class InjectionTime { AtDocumentStart, AtDocumentEnd };

    QString source;
    InjectionTime injectionTime = InjectionTime::AtDocumentEnd;
    bool forMainFrameOnly = true;

    friend bool operator==(const UserScript&, const UserScript&) = default;
};

}  // namespace kuldar
