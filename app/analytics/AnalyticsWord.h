#pragma once

#include <QString>

#include <optional>

// One word of the analytics vocabulary: the resource's text, or none when the resource lacks it.
// Declares a table's member from its word list.
#define KQ_ANALYTICS_WORD_MEMBER(member) std::optional<QString> member;
