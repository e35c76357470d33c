// The workbook's sorting rank of a challenge, its status and its progress.
#include "app/content/challenges/ChallengeModel.h"

#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"

#include <cmath>

namespace kuldar {

namespace {

// The workbook's "In Review" status.
constexpr qint64 inReview = 2;
constexpr qint64 complete = 100;

}  // namespace

// Asked for the challenges in review, an approved finished one keeps its place; the others
// rank by progression, two up. Asked for any other status, an approved finished one ranks past
// every progression.
void ChallengeModel::rankStatusOrder(qint64 listOrder) {
    const bool approved = approvedDate().has_value();
    const qint64 progress = progression();
    if (listOrder == inReview) {
        if (!(approved && progress > complete - 1)) setStatusOrder(progress + inReview);
        return;
    }
    setStatusOrder(approved && progress == complete ? complete + listOrder : progress);
}

bool ChallengeModel::isComplete() const { return progression() == complete && (approvedDate().has_value() || selfAssignedChallenge()); }

QString ChallengeModel::statusString() const {
    if (progression() <= 0) return localized(QStringLiteral("Not Started"));
    if (progression() != complete) return localized(QStringLiteral("In Progress"));
    return localized(isComplete() ? QStringLiteral("Complete") : QStringLiteral("In Review"));
}

TrovColor ChallengeModel::statusColor() const {
    if (progression() != complete) return TrovColor::quevBlue();
    return isComplete() ? TrovColor::quevGreen() : TrovColor::quevYellow();
}

// Narrowed to a float before it is cut down, so that 29 of 50 (57.999... in double precision)
// counts as the 58 the learner expects.
qint64 ChallengeModel::progressionFor(qsizetype answered, qsizetype total) {
    if (total <= 0) return 0;
    const float percent = float(double(answered) / double(total) * 100.0);
    return qint64(std::floor(percent));
}

}  // namespace kuldar
