#pragma once

namespace kuldar {

// Hears the heading source: a change of the user's permission and each new compass reading.
class HeadingSourceDelegate {
public:
    virtual ~HeadingSourceDelegate() = default;
    virtual void headingSourceDidChangeAuthorization() = 0;
    // Degrees clockwise from magnetic north, 0 up to 360.
    virtual void headingSourceDidUpdateHeading(double magneticHeading) = 0;
};

// The computer's compass as auto aim reads it: the permission to use it, whether there is one,
// and its readings while updates run. One process-wide source (shared()), made on first use;
// tests install their own. Main thread only.
class HeadingSource {
public:
    enum class Authorization { NotDetermined, Restricted, Denied, Granted };

    virtual ~HeadingSource() = default;

    // The installed source, else the application's compass, made on first use.
    static HeadingSource& shared();
    // Tests put a source of their own in place; none goes back to the application's.
    static void install(HeadingSource* source);

    virtual Authorization authorizationStatus() const = 0;
    // Answers later through the delegate's headingSourceDidChangeAuthorization.
    virtual void requestWhenInUseAuthorization() = 0;
    virtual bool headingAvailable() const = 0;
    // The device orientation the readings are taken for (1 portrait ... 4 landscape left).
    virtual void setHeadingOrientation(int orientation) = 0;
    virtual void startUpdatingHeading() = 0;
    virtual void stopUpdatingHeading() = 0;

    // Held weakly: clear it before the delegate goes.
    void setDelegate(HeadingSourceDelegate* delegate) { delegate_ = delegate; }
    HeadingSourceDelegate* delegate() const { return delegate_; }

private:
    HeadingSourceDelegate* delegate_ = nullptr;
};

}  // namespace kuldar
