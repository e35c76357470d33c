#include "app/ui/screens/MainScreenServices.h"

#include "app/shell/navigation/DefaultMainScreenServices.h"

namespace kuldar {

namespace {
MainScreenServices* installed = nullptr;
}  // namespace

MainScreenServices& MainScreenServices::shared() {
    if (installed) return *installed;
    static DefaultMainScreenServices least(nullptr, nullptr);
    return least;
}

void MainScreenServices::install(MainScreenServices* services) { installed = services; }

}  // namespace kuldar
