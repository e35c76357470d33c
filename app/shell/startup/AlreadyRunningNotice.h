#pragma once

namespace kuldar {

// What a later start says when the running application did not take its files and links: on
// standard error, and in a message box when there is a screen to show it on (a start from the
// desktop has no terminal).
struct AlreadyRunningNotice {
    static void show();
};

}  // namespace kuldar
