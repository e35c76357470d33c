#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

// Turns the code of a canvas into the code the program runtime evaluates, and maps positions in
// the transformed code back to the code as the user wrote it. The work is done by the script
// "vm/transformer.bundle.js" (its global Transformer), run in a context of the transformer's own;
// between a load and the next clear it keeps what it needs to map the last program's positions.
//
// load runs the script on a worker thread and completes on the main queue; clear and
// originalPositionFor run on the calling thread (the main thread). The engine serialises them.
class JavaScriptTransformer {
public:
    // (transformed code or none, error message or none, error line, error column); a position
    // the script did not give is -1.
    using Completion = std::function<void(const std::optional<QString>& code, const std::optional<QString>& errorMessage,
                                          std::int64_t errorLine, std::int64_t errorColumn)>;

    // The one transformer of the application, over the shipped script; the start-up makes it.
    static JavaScriptTransformer& sharedInstance();
    static QString defaultScriptPath();

    // Reads and evaluates the script. A script that is missing or broken is kept as a problem:
    // every load then completes with a message that says so.
    explicit JavaScriptTransformer(const QString& scriptPath);
    ~JavaScriptTransformer();
    JavaScriptTransformer(const JavaScriptTransformer&) = delete;
    JavaScriptTransformer& operator=(const JavaScriptTransformer&) = delete;

    // The completion is required. A script that raises or answers no object completes as an
    // error without a message, at -1, -1.
    void load(const QString& code, Completion completion);
    // Transforms a small program of the usual kind on a worker thread and forgets it, so that the
    // script's functions are compiled before a user's first Start needs them; nothing when a load
    // came first. For a quiet moment before the first Start.
    void warmUp();
    void clear();
    // (line, column) in the user's code; -1 for what the script cannot map.
    std::array<std::int64_t, 2> originalPositionFor(std::int64_t line, std::int64_t column);

    // What the script is told about old systems: never one here.
    static constexpr bool legacyFlag = false;

private:
    struct Engine;
    std::shared_ptr<Engine> engine_;
};

}  // namespace kuldar
