#pragma once

#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/ProgramModel.h"

#include <memory>

namespace kuldar {

// The service's answer to a program sent to it, taken into the stored program in one write
// transaction. Only a program still being sent (3) takes the answer whole: one the user changed
// or deleted meanwhile keeps what the user did. The chosen media goes after a send only when it
// is what the send carried (`carried`, none when it carried none): media chosen meanwhile waits
// for the next send. Main thread, default store.
namespace ProgramAnswers {

// An upload's answer. Still at 3: the answer's fields, content type 0, state 0 (the challenge
// kept). Changed meanwhile: only the service's identifier and a new modified date; the content
// and the state stay. Either way the file and the challenges holding the program follow the
// identifier. Answers the stored program, or, for one never stored, the sent one with the
// answer's fields. None when the program was stored and is not any more.
ProgramModelPtr takeUploadAnswer(const ProgramModelPtr& sent, const ProgramModel& answered, bool wasStored,
                                 const std::shared_ptr<PHAssetInfo>& carried);
// An update's answer: replaces the stored program's fields only while it is still at 3 (then
// state 0), and answers it. Otherwise the stored program stays as it is and the answer is
// resolved as it came, with the stored program's localId, owner and file.
ProgramModelPtr takeUpdateAnswer(const ProgramModelPtr& sent, const ProgramModelPtr& answered, const std::shared_ptr<PHAssetInfo>& carried);

}  // namespace ProgramAnswers

}  // namespace kuldar
