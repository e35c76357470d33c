#pragma once

class QWidget;

namespace kuldar {

// The media row's taps: choose new media, or look at the media the program has.
class EditProgramMediaCellDelegate {
public:
    virtual ~EditProgramMediaCellDelegate() = default;
    virtual void mediaCellDidTapUploadMediaFromSender(QWidget* sender) = 0;
    virtual void mediaCellDidTapContentFromSender(QWidget* sender) = 0;
};

}  // namespace kuldar
