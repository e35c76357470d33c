#pragma once

#include <QString>

class QObject;

namespace kuldar {

// Who hears which kind of work the learner chose to hand in: "media" or "program".
class UploadSelected {
public:
    static inline const QString media = QStringLiteral("media");
    static inline const QString program = QStringLiteral("program");

    virtual ~UploadSelected() = default;
    virtual void uploadSelected(QObject* sender, const QString& selected) = 0;
};

}  // namespace kuldar
