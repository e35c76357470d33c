#pragma once

#include "app/account/signup/DetectedRange.h"

#include <QString>

#include <optional>

namespace kuldar {

// Finds the first e-mail address in a text and reports it as a mail link ("mailto:" and the
// address). An address is a local part of letters, digits and ._%+'#- , an "@" and a domain of
// at least two dot-separated labels whose last one is two or more letters.
class MailLinkDetector {
public:
    static std::optional<DetectedRange> firstMatch(const QString& text);
};

}  // namespace kuldar
