#pragma once

#include "app/content/operations/ContentOperation.h"
#include "app/platform/Error.h"

#include <QFuture>

#include <optional>

namespace kuldar::SyncingSettled {

// Why a settled future did not give a value (a cancelled one counts as cancelled), or none.
template <typename T>
std::optional<Error> errorOf(QFuture<T> future) {
    try {
        future.waitForFinished();
    } catch (const Error& error) {
        return error;
    }
    if (future.isCanceled()) return ContentOperation::cancelledError();
    return std::nullopt;
}

}  // namespace kuldar::SyncingSettled
