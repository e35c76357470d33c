#include "app/account/oauth/LoopbackGoogleSignInClient.h"

#include "app/account/oauth/LoopbackAuthorization.h"

namespace kuldar {

LoopbackGoogleSignInClient::~LoopbackGoogleSignInClient() { delete attempt_.data(); }

void LoopbackGoogleSignInClient::signIn(const GoogleClientConfiguration& configuration, const QStringList& scopes,
                                        Completion completion) {
    if (attempt_) attempt_->cancel();
    release();
    attempt_ = new LoopbackAuthorization(configuration, scopes, std::move(completion));
    attempt_->start();
}

void LoopbackGoogleSignInClient::signOut() {
    if (attempt_) attempt_->abandon();
    release();
}

// An attempt may be answering as it is released: it goes once that answer has returned.
void LoopbackGoogleSignInClient::release() {
    if (attempt_) attempt_->deleteLater();
    attempt_.clear();
}

}  // namespace kuldar
