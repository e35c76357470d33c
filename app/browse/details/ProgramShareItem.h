#pragma once

#include "app/content/records/ContentModel.h"
#include "app/browse/details/ProgramShareTexts.h"
#include "app/ui/popups/special/ShareItem.h"

namespace kuldar {

// What the share items of a program's texts hold: the program, whether its .lab file goes along,
// and the texts built from the configured service's addresses.
class ProgramShareItem : public ShareItem {
public:
    ContentModelPtr content;
    bool showOpenFileCopy = false;

protected:
    ProgramShareItem(ContentModelPtr shared, bool openFileCopy, ProgramShareTexts texts)
        : content(std::move(shared)), showOpenFileCopy(openFileCopy), texts_(std::move(texts)) {}

    ProgramShareTexts texts_;
};

}  // namespace kuldar
