#pragma once

namespace kuldar {

// The application's alert as the link opener's notice: "Link Not Available" over the screen of
// the link that was clicked.
class LinkNoticeAlert {
public:
    static void install();
};

}  // namespace kuldar
