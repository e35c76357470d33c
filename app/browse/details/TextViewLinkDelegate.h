#pragma once

#include <QUrl>

namespace kuldar {

// Hears the links tapped in a row's text; the row never opens a link itself. The answer says
// whether the system may open it, which the rows of the details pages never let it do.
class TextViewLinkDelegate {
public:
    virtual ~TextViewLinkDelegate() = default;
    virtual bool textViewShouldInteractWithURL(const QUrl& url) = 0;
};

}  // namespace kuldar
