#pragma once

#include <QString>

class QWidget;

namespace kuldar {

// What a step's file row reports to the steps screen: the file's address and the tapped button.
class StepFileCellDelegate {
public:
    virtual ~StepFileCellDelegate() = default;
    virtual void stepFileCellDidSelectItem(const QString& fileUrl, QWidget* sender) = 0;
};

}  // namespace kuldar
