#pragma once

#include <functional>

namespace kuldar {

class Error;
class ViewController;

// Closes the HUD first. The title is the content service's for the error's code, the message the
// error's own, else the service's for the code; "OK" runs `okAction` (if any).
void showGenericSignInAlertWithError(ViewController& screen, const Error& error, std::function<void()> okAction);
void showGenericSignInAlertWithError(ViewController& screen, const Error& error);

}  // namespace kuldar
