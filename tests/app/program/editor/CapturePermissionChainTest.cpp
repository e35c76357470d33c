/*
 * Runs the capture permission chains against a table that stands in for the system, to check in
 * which order they look at the kinds and where they stop. A test fills in the statuses and the
 * answers to requests, starts a chain, then compares the outcome with the table's two logs: kinds
 * looked at and kinds asked for. The outcome is nullopt when nothing is missing, otherwise the
 * text about the refused kind. The table answers inside requestAccess, so results are read
 * straight after the call, without an event loop.
 */
#include "app/program/editor/CapturePermissionChain.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

namespace kuldar::test {
namespace {

// The system's answers as a table: each kind's status, and what it becomes once asked.
class TableAuthorization : public CaptureAuthorization {
public:
    // A kind left out of the table counts as Authorized, so a case lists only what differs.
    // Repeated looks are logged too.
    CaptureAuthorizationStatus status(CaptureKind kind) override {
        looked << name(kind);
        return statuses.value(kind, CaptureAuthorizationStatus::Authorized);
    }
    // The new status is stored before `answered` runs, because the chain looks again after asking:
    // a camera that is NotDetermined and then refused gives looked = camera, camera. A kind
    // without an entry in `answers` is refused.
    void requestAccess(CaptureKind kind, std::function<void()> answered) override {
        asked << name(kind);
        statuses[kind] = answers.value(kind, CaptureAuthorizationStatus::Denied);
        answered();
    }
    static QString name(CaptureKind kind) {
        switch (kind) {
        case CaptureKind::Camera: return QStringLiteral("camera");
        case CaptureKind::Microphone: return QStringLiteral("microphone");
        case CaptureKind::Photos: break;
        }
        return QStringLiteral("photos");
    }

    QHash<CaptureKind, CaptureAuthorizationStatus> statuses;
    QHash<CaptureKind, CaptureAuthorizationStatus> answers;
    QStringList looked;
    QStringList asked;
};

using Status = CaptureAuthorizationStatus;

TEST(CapturePermissionChain, EachKindInTurnAndTheFirstRefusalEndsTheChain) {
    struct Case {
        const char* name;
        QHash<CaptureKind, Status> statuses;
        QHash<CaptureKind, Status> answers;
        std::optional<QString> outcome;
        QStringList asked;
        QStringList looked;
    };
    const QList<Case> cases{
        {"all granted", {}, {}, std::nullopt, {}, {"camera", "microphone", "photos"}},
        {"camera denied", {{CaptureKind::Camera, Status::Denied}}, {}, "This app does not have access to your camera.", {}, {"camera"}},
        {"camera restricted", {{CaptureKind::Camera, Status::Restricted}}, {}, "This app does not have access to your camera.", {}, {"camera"}},
        {"microphone denied", {{CaptureKind::Microphone, Status::Denied}}, {}, "This app does not have access to your microphone.", {},
         {"camera", "microphone"}},
        {"photos asked and granted", {{CaptureKind::Photos, Status::NotDetermined}}, {{CaptureKind::Photos, Status::Authorized}},
         std::nullopt, {"photos"}, {"camera", "microphone", "photos", "photos"}},
        {"camera asked and refused", {{CaptureKind::Camera, Status::NotDetermined}}, {{CaptureKind::Camera, Status::Denied}},
         "This app does not have access to your camera.", {"camera"}, {"camera", "camera"}},
        {"photos denied", {{CaptureKind::Photos, Status::Denied}}, {}, "This app does not have access to your photos.", {},
         {"camera", "microphone", "photos"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableAuthorization table;
        table.statuses = c.statuses;
        table.answers = c.answers;
        int calls = 0;
        // Starts as a text that no case expects, so a callback that never ran cannot pass for
        // nullopt.
        std::optional<QString> outcome = QStringLiteral("not called");
        CapturePermissionChain::hasCameraPermissions(table, [&](const std::optional<QString>& missing) {
            ++calls;
            outcome = missing;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(table.asked, c.asked);
        EXPECT_EQ(table.looked, c.looked);
    }
}

// The camera is denied throughout, so a chain that wrongly began with it would stop there and show
// it in `looked`.
TEST(CapturePermissionChain, TheShorterChainsStartLater) {
    TableAuthorization table;
    table.statuses[CaptureKind::Camera] = Status::Denied;
    std::optional<QString> outcome = QStringLiteral("not called");
    CapturePermissionChain::hasAudioPermissions(table, [&](const std::optional<QString>& missing) { outcome = missing; });
    EXPECT_EQ(outcome, std::nullopt);
    EXPECT_EQ(table.looked, (QStringList{"microphone", "photos"}));
    // Emptied so that the next list holds the photo chain's looks alone.
    table.looked.clear();
    CapturePermissionChain::hasPhotoPermissions(table, [&](const std::optional<QString>& missing) { outcome = missing; });
    EXPECT_EQ(table.looked, QStringList{"photos"});
}

}  // namespace
}  // namespace kuldar::test
