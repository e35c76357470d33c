// The firmware check's reading of the local manifest: any text gives a manifest (empty when it
// is no array) without a crash, every robot is kept under its own type, and every lookup and
// version of it can be read.
#include "firmware/app/CMSContentVersion.h"
#include "firmware/app/FirmwareManifestModel.h"
#include "fuzz/FuzzSupport.h"
#include "link/platform/SystemLog.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    using namespace kuldar::firmware;
    kuldar::fuzz::silenceLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const FirmwareManifestModel manifest = FirmwareManifestModel::parse(text);
    FUZZ_CHECK(FirmwareManifestModel::parse(text).robots().size() == manifest.robots().size());
    for (const auto& [type, robot] : manifest.robots()) {
        FUZZ_CHECK(!type.empty() && type == robot.robotType);
        FUZZ_CHECK(manifest.manifestForRobotType(type) == &robot);
        for (const char* path : {"v1path", "nordicimagepath", "stimagepath", "nordicmetadatapath", "stmetadatapath"}) {
            const auto file = robot.fileInfoForPath(path);
            FUZZ_CHECK(file.has_value() == (robot.files.size() == 1 || (file && file->path == path)));
        }
        for (const FirmwareFileInfoModel& file : robot.files) {
            for (const auto* field : {&file.version, &file.minVersion, &file.versionAtWhichUpdateIsOptional}) {
                const auto version = CMSContentVersion::fromText(*field);
                FUZZ_CHECK(!version || CMSContentVersion::initWithString(version->string()) == *version);
            }
        }
    }
    return 0;
}
