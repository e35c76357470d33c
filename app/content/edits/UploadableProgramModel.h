#pragma once

#include "app/content/edits/UploadableModel.h"
#include "app/content/records/ProgramFileModel.h"

namespace kuldar {

// The body of a program's upload: the shared fields, "description" and "virtual_env" in the
// JSON, and beside them what goes into the multipart body (the program file, the address of
// media on the web) and the program's identifier, none of which is written to JSON.
class UploadableProgramModel : public UploadableModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }

    std::optional<QString> programDescription() const { return text(QStringLiteral("programDescription")); }
    void setProgramDescription(const std::optional<QString>& text) { setOptional(QStringLiteral("programDescription"), text); }
    bool virtualEnv() const { return boolean(QStringLiteral("virtualEnv")); }
    void setVirtualEnv(bool virtualEnv) { setJsonValue(QStringLiteral("virtualEnv"), virtualEnv); }

    const std::optional<QString>& identifier() const { return identifier_; }
    void setIdentifier(const std::optional<QString>& identifier) { identifier_ = identifier; }
    const ProgramFileModelPtr& programFile() const { return programFile_; }
    void setProgramFile(ProgramFileModelPtr file) { programFile_ = std::move(file); }
    // The address of media on the web that the program shows ("ext_media_url").
    const std::optional<QString>& media() const { return media_; }
    void setMedia(const std::optional<QString>& media) { media_ = media; }

private:
    std::optional<QString> identifier_;
    ProgramFileModelPtr programFile_;
    std::optional<QString> media_;
};

using UploadableProgramModelPtr = std::shared_ptr<UploadableProgramModel>;

}  // namespace kuldar
