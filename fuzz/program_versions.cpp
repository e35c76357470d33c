// A program's versions (its text in each canvas form) come from the service with line breaks and
// tabs written as backslash-n and backslash-t. Any bytes are read without crashing, as the
// mapper's error or as versions whose texts hold the real characters (none of the two-character
// forms is left, none is made), and versions written out read back the same.
#include "app/content/models/ProgramVersions.h"
#include "fuzz/ServiceAnswerFuzz.h"

namespace {

using kuldar::fuzz::check;

void checkText(const std::optional<QString>& text, const QJsonValue& sent) {
    if (!text) return;
    check(!text->contains(QStringLiteral("\\n")) && !text->contains(QStringLiteral("\\t")), "no written line break or tab is left");
    if (sent.isString()) check(*text == kuldar::ProgramVersions::cleanDataString(sent.toString()), "a text is the one sent, cleaned");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QJsonObject sent = kuldar::fuzz::answerOf(data, size).toObject();
    kuldar::fuzz::tryReading([&] {
        const auto versions = kuldar::ProgramVersions::fromJson(sent);
        checkText(versions->draw(), sent.value(QStringLiteral("draw")));
        checkText(versions->text(), sent.value(QStringLiteral("text")));
        checkText(versions->block(), sent.value(QStringLiteral("block")));
        kuldar::fuzz::checkWrittenReadsBack(*versions, [](const QJsonObject& written) { return kuldar::ProgramVersions::fromJson(written); });
    });
    return 0;
}
