#pragma once

namespace kuldar {

class GestureRecognizer;

// Takes away whatever gesture the recognizer is following, by switching it off and on again:
// its action sees Cancelled when a gesture was under way, and it ignores the touches now down,
// ready for the next touch. An idle recognizer stays enabled and unchanged.
void cancel(GestureRecognizer& recognizer);

}  // namespace kuldar
