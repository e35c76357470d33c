#pragma once

// The firmware manager over test doubles of the content-pack service, the downloader and the ZIP
// extractor, a bundle and a work folder in a temporary folder of its own, on virtual time.
#include "firmware/app/FirmwareManager.h"
#include "firmware/app/Sha256.h"
#include "firmware/toy/KDRFirmwareUpdater.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kuldar::firmware::test {

// Hosted versions and file addresses by (product, content pack); a pack not listed, or without a
// version or files, cannot be reached. Answers come as main-queue tasks. As the service does, it
// publishes the SHA-256 of every file it lists (of what `served` holds for its address, of
// nothing for an address it does not serve), unless the test gives one or turns them off.
class FakeContentPacks : public ContentPackClient {
public:
    struct Pack {
        std::optional<std::string> version;
        std::optional<FileAddresses> files;
    };

    void getHostedVersion(const std::string& product, const std::string& contentPack, VersionAnswer answer) override {
        asked.push_back("version " + product + "/" + contentPack);
        const auto found = packs.find({product, contentPack});
        std::optional<std::string> version = found == packs.end() ? std::nullopt : found->second.version;
        MainQueue::shared().post([answer, version] { answer(version); });
    }
    void getFileUrl(const std::string& product, const std::string& contentPack, const std::string& version,
                    FileAddressesAnswer answer) override {
        asked.push_back("files " + product + "/" + contentPack + " " + version);
        const auto found = packs.find({product, contentPack});
        std::optional<FileAddresses> files = found == packs.end() ? std::nullopt : found->second.files;
        if (files && publishDigests) addDigests(*files);
        MainQueue::shared().post([answer, files] { answer(files); });
    }

    void addDigests(FileAddresses& files) const {
        for (const char* key : {"main", "metadata"}) {
            const auto address = files.find(key);
            if (address == files.end() || files.contains(key + digestSuffix)) continue;
            Sha256 digest;
            if (served) {
                if (const auto content = served->find(address->second); content != served->end())
                    digest.add(content->second.data(), content->second.size());
            }
            files[key + digestSuffix] = digest.hexDigest();
        }
    }

    std::map<std::pair<std::string, std::string>, Pack> packs;
    const std::map<std::string, std::string>* served = nullptr;
    bool publishDigests = true;
    std::vector<std::string> asked;
};

// Serves the content listed for an address (a failure for any other) by writing it to the
// destination, as a main-queue task.
class FakeDownloader : public FileDownloader {
public:
    void download(const std::string& address, const std::filesystem::path& destination, Answer answer) override {
        asked.emplace_back(address, destination);
        const auto found = files.find(address);
        std::optional<std::string> content = found == files.end() ? std::nullopt : std::optional(found->second);
        MainQueue::shared().post([answer, destination, content] {
            if (content) std::ofstream(destination, std::ios::binary) << *content;
            answer(content.has_value());
        });
    }

    std::map<std::string, std::string> files;
    std::vector<std::pair<std::string, std::filesystem::path>> asked;
};

// Test archives are text files that name one entry a line; each entry unpacks to a file holding
// "entry <name>". An archive whose first line is "unreadable" cannot be unpacked.
class FakeExtractor : public ZipExtractor {
public:
    std::optional<std::vector<std::filesystem::path>> extract(const std::filesystem::path& archive,
                                                              const std::filesystem::path& folder) override {
        folders.push_back(folder);
        std::ifstream in(archive);
        if (!in) return std::nullopt;
        std::vector<std::filesystem::path> written;
        for (std::string name; std::getline(in, name);) {
            if (name == "unreadable") return std::nullopt;
            std::ofstream(folder / name) << "entry " << name;
            written.push_back(folder / name);
        }
        return written;
    }

    std::vector<std::filesystem::path> folders;
};

class FirmwareAppRig : public ::testing::Test {
protected:
    FirmwareAppRig() {
        std::filesystem::create_directories(resources);
        MainQueue::install(&queue);
    }
    ~FirmwareAppRig() override {
        manager.reset();
        MainQueue::install(nullptr);
    }

    // The bundle's manifest and files.
    void writeManifest(const std::string& json) { writeResource(FirmwareManager::manifestFileName, json); }
    void writeResource(const std::string& name, const std::string& content) {
        std::ofstream(resources / name, std::ios::binary) << content;
    }

    // A manager over the files written so far.
    FirmwareManager& make() {
        auto contentPacks = std::make_unique<FakeContentPacks>();
        auto downloader = std::make_unique<FakeDownloader>();
        auto zip = std::make_unique<FakeExtractor>();
        packs = contentPacks.get();
        downloads = downloader.get();
        packs->served = &downloads->files;
        extractor = zip.get();
        manager = std::make_unique<FirmwareManager>(FirmwareManager::Services{
            std::move(contentPacks), std::move(downloader), std::move(zip), resources, work,
            [](int type) -> std::optional<std::string> {
                static const std::map<int, std::string> types{{1, "KULDAR"}, {2, "RUXEL"}, {3, "TX-4"},   {4, "TROV+"},
                                                              {5, "TX-5D"},  {6, "M4-K4"}, {7, "M4-P7"},  {8, "ZUNO"},
                                                              {9, "KEST"},   {10, "QVX"}};
                const auto found = types.find(type);
                return found == types.end() ? std::optional<std::string>("NONE") : found->second;
            },
            [this](bool has) { optionalFlags.push_back(has); }});
        return *manager;
    }

    // A robot of the type with its versions, as validation sets them.
    FirmwareManager& robot(int type, std::optional<std::string> main, std::optional<std::string> secondary = {}) {
        if (!manager) make();
        manager->setRobotType(type);
        manager->setRobotMainFirmwareVersion(CMSContentVersion::fromText(main));
        manager->setRobotSecondaryFirmwareVersion(CMSContentVersion::fromText(secondary));
        return *manager;
    }

    void host(const std::string& product, const std::string& pack, std::optional<std::string> version,
              std::optional<ContentPackClient::FileAddresses> files) {
        packs->packs[{product, pack}] = {std::move(version), std::move(files)};
    }

    // The check's answer, which must come exactly once and not before the queue runs.
    int check() {
        std::vector<int> answers;
        manager->checkForUpdates([&answers](int result) { answers.push_back(result); });
        EXPECT_TRUE(answers.empty()) << "answered at once";
        queue.runUntilIdle();
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? 99 : answers.front();
    }

    // A job for the robot name with every file path set, prepared; the job once done.
    std::shared_ptr<KDRFirmwareUpdater> prepare(const std::string& name = "ZU-1A2B") {
        std::shared_ptr<KDRFirmwareUpdater> job = KDRFirmwareUpdater::initWithRobotName(name);
        for (std::size_t file = 0; file < KDRFirmwareUpdater::fileCount; ++file)
            job->setPath(static_cast<KDRFirmwareUpdater::File>(file), "/stale/path");
        int done = 0;
        manager->setupFirmwareUpdaterForRobot(job, [&done] { ++done; });
        queue.runUntilIdle();
        EXPECT_EQ(done, 1);
        return job;
    }

    static std::string contentOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ManualQueue queue;
    kq::test::TemporaryFolder rootFolder{"kq-firmware-app"};
    std::filesystem::path root = rootFolder.path();
    std::filesystem::path resources = root / "bundle" / "Firmware";
    std::filesystem::path work = root / "data" / "firmware";
    std::unique_ptr<FirmwareManager> manager;
    FakeContentPacks* packs = nullptr;
    FakeDownloader* downloads = nullptr;
    FakeExtractor* extractor = nullptr;
    std::vector<bool> optionalFlags;
};

}  // namespace kuldar::firmware::test
