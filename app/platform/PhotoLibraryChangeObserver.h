#pragma once

namespace kuldar {

class PhotoChange;

// Hears of every change of the photo library while registered with it.
class PhotoLibraryChangeObserver {
public:
    virtual ~PhotoLibraryChangeObserver() = default;

    // On the main thread. Ask the change for the details of the fetch results you show.
    virtual void photoLibraryDidChange(const PhotoChange& change) = 0;
};

}  // namespace kuldar
