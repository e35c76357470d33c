#pragma once

#include "app/ui/popups/special/ShareItem.h"

#include <QUrl>

namespace kuldar {

// A file handed to the user to keep or pass on: its URL, and whether it is a picture (a sensor
// graph) or data (sensor readings). Messages take no files.
class ProgramFileItemProvider : public ShareItem {
public:
    // A data file (not a picture).
    static ProgramFileItemProvider initWithFileURL(const QUrl& url) { return ProgramFileItemProvider(url, false); }
    static ProgramFileItemProvider initWithImageURL(const QUrl& url) { return ProgramFileItemProvider(url, true); }

    QUrl getURL() const { return fileUrl; }

    QVariant placeholder() const override { return fileUrl; }
    QVariant itemForActivity(ShareDestination destination) const override;
    // "Kuldar Quev: A sensor graph was shared with you" or "... Sensor data was shared with you".
    QString subjectForActivity(ShareDestination destination) const override;

    QUrl fileUrl;
    bool isImage = false;

private:
    ProgramFileItemProvider(QUrl url, bool image) : fileUrl(std::move(url)), isImage(image) {}
};

}  // namespace kuldar
