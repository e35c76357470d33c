// The workbook's sorting rank of a challenge.
#include "app/activities/model/ChallengeModel.h"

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

}  // namespace kuldar
