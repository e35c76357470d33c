#pragma once

#include <QtGlobal>

// Where a stored challenge or answer stands with the service, in its record's "databaseStatus".
namespace kuldar::ChallengeSyncStatus {

constexpr qint64 inStep = 0;
// Made or changed here: to be sent.
constexpr qint64 changedHere = 1;
// A sync run is sending it; one found so at the start of a run was left by a run that did not end.
constexpr qint64 beingSent = 3;
// Known to the service, with answers or a program still to send.
constexpr qint64 waitingForWork = 4;

}  // namespace kuldar::ChallengeSyncStatus
