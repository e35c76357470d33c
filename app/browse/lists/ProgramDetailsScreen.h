#pragma once

#include <memory>

namespace kuldar {

class ContentModel;

// A program's details screen as the content lists open it: the item to show, and whether it is
// one of the user's own (a detached copy of the stored program).
class ProgramDetailsScreen {
public:
    virtual ~ProgramDetailsScreen() = default;
    virtual void setContent(const std::shared_ptr<ContentModel>& content) = 0;
    virtual void setIsMyPrograms(bool isMyPrograms) = 0;
};

}  // namespace kuldar
