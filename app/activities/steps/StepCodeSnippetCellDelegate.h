#pragma once

#include <QString>

namespace kuldar {

class StepCodeSnippetCollectionViewCell;

// What a step's code snippet reports to the steps screen.
class StepCodeSnippetCellDelegate {
public:
    virtual ~StepCodeSnippetCellDelegate() = default;
    // The snippet as the step's text has it.
    virtual void codeSnippetCellDidTapCopyForCodeSnippet(const QString& codeSnippet) = 0;
    virtual void codeSnippetCellProgramLoadedForCell(StepCodeSnippetCollectionViewCell* cell) = 0;
};

}  // namespace kuldar
