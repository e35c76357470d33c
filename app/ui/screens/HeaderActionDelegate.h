#pragma once

namespace kuldar {

// How the class-code student screens' header passes on its banner's requests: the activity code
// and the QR-code scan. The main navigation container answers them.
class HeaderActionDelegate {
public:
    virtual ~HeaderActionDelegate() = default;
    virtual void didTapAtActivityCodeButton() = 0;
    virtual void didTapAtQRButton() = 0;
};

// A student screen with such a header: the container hands itself over when it embeds it.
class HeaderActionClient {
public:
    virtual ~HeaderActionClient() = default;
    virtual void setHeaderActionDelegate(HeaderActionDelegate* delegate) = 0;
};

}  // namespace kuldar
