#pragma once

#include <QString>
#include <QUrl>

namespace kuldar {

class ContentModel;

// What the media row of a program form shows for a program: the media chosen on this computer
// (by its local identifier, a video file's first frame, or a picture's address), else the
// service's picture (a video's thumbnail), else the default program picture.
class EditProgramMediaPreview {
public:
    enum class Source { LocalIdentifier, VideoFile, LocalImageUrl, RemoteImage, DefaultProgram };

    static EditProgramMediaPreview forContent(const ContentModel& content);
    // Media chosen on this computer: a record that names a file or an address. An empty record
    // (a new program starts with one) is no media.
    static bool hasLocalMedia(const ContentModel& content);
    // Local media, or media on the service.
    static bool hasMedia(const ContentModel& content);

    Source source = Source::DefaultProgram;
    QString localIdentifier;
    QUrl url;
    bool showsVideoBadge = false;
};

}  // namespace kuldar
