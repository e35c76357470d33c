/*
 * Follows a firmware job from the choice of a file to the paths set on it: a hosted file is
 * downloaded and held against its published SHA-256, archives are unpacked, and the bundled file
 * steps in where that fails. A test calls bundle() first, since it writes the files and builds the
 * manager, then hosts packs, fills the downloader, sets the robot and runs prepare(). The job
 * starts with stale paths, so a path that was cleared can be told from one left alone. The digest
 * class is also tested directly, on known examples.
 */
#include "tests/firmware/app/FirmwareAppRig.h"

#include "firmware/app/FirmwareWorkFolder.h"
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace kuldar::firmware::test {
namespace {

using Files = ContentPackClient::FileAddresses;
using File = KDRFirmwareUpdater::File;

class FirmwarePreparationTest : public FirmwareAppRig {
protected:
    // The Zuno's bundled archive (1.9.0) and the rover's four bundled files.
    void bundle() {
        // Between them the entries cover a lone archive, a lone plain image, an archive beside a
        // plain image, and plain images with metadata of their own.
        writeManifest(R"([
            {"robot_type": "ZUNO", "files": [{"path": "nordicimagepath", "version": "1.9.0", "filename": "zuno.zip"}]},
            {"robot_type": "KULDAR", "files": [{"path": "v1path", "version": "4.1.0", "filename": "kuldar.bin"}]},
            {"robot_type": "KEST", "files": [
                {"path": "nordicimagepath", "version": "1.0.0", "filename": "kest.zip"},
                {"path": "stimagepath", "version": "1.0.0", "filename": "kest_st.bin"}]},
            {"robot_type": "QVX", "files": [
                {"path": "nordicimagepath", "version": "1.0.0", "filename": "qvx_nordic.bin"},
                {"path": "nordicmetadatapath", "version": "1.0.0", "filename": "qvx_nordic_meta.bin"},
                {"path": "stimagepath", "version": "1.0.0", "filename": "qvx_st.bin"},
                {"path": "stmetadatapath", "version": "1.0.0", "filename": "qvx_st_meta.bin"}]}])");
        writeResource("zuno.zip", "zuno_app.bin\nzuno_app.dat\n");
        // The readme comes first and the ".dat" before the ".bin", so the files have to be picked
        // by their ending, not their position.
        writeResource("kest.zip", "readme.txt\nkest_app.dat\nkest_app.bin\n");
        for (const char* name : {"kuldar.bin", "kest_st.bin", "qvx_nordic.bin", "qvx_nordic_meta.bin", "qvx_st.bin", "qvx_st_meta.bin"})
            writeResource(name, std::string("bundled ") + name);
        make();
    }

    // The job's paths as "key=value" texts, unset ones left out.
    static std::vector<std::string> pathsOf(const KDRFirmwareUpdater& job) {
        // Indexed by the file's number, so there must be one name for each of the fileCount files,
        // in the same order.
        static const char* names[] = {"nordicBin", "nordicDat", "nordicMetadata", "stBin", "stMetadata",
                                      "audioUpdate", "animationData", "animationDataMap", "v1Bin", "v1BinString"};
        std::vector<std::string> set;
        for (std::size_t file = 0; file < KDRFirmwareUpdater::fileCount; ++file) {
            const std::string& path = job.path(static_cast<File>(file));
            // Only the file name is kept, as the folders above it change from one preparation to
            // the next.
            if (!path.empty()) set.push_back(std::string(names[file]) + "=" + std::filesystem::path(path).filename().string());
        }
        return set;
    }

    bool isInsideAnUpdateFolder(const std::string& path) const {
        // A path outside the work folder comes out empty or starting with "..", and fails either
        // way. The test for empty must come first, because an empty path has no first element to
        // read.
        const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(work);
        return !relative.empty() && relative.begin()->string().starts_with("update-");
    }

    // The job's paths are all of `set` plus the stale paths (named "path") of the files the
    // firmware check never sets.
    static void expectPaths(const KDRFirmwareUpdater& job, std::vector<std::string> set) {
        // Added here so that callers list only the six paths that a preparation may change.
        for (const char* other : {"animationData=path", "animationDataMap=path", "audioUpdate=path", "v1BinString=path"})
            set.emplace_back(other);
        std::vector<std::string> found = pathsOf(job);
        // Both lists are sorted because the callers' lists do not follow the order of the files.
        std::sort(set.begin(), set.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, set);
    }
};

TEST_F(FirmwarePreparationTest, ANewerHostedArchiveIsDownloadedAndUnpackedForTheMainProcessor) {
    bundle();
    host("zuno", "nordic_mainapp_ota", "2.0.0", Files{{"main", "https://cdn.test/zuno/2.0.0/app.zip"}});
    // The fake service computes the digest it publishes from this content when asked for the
    // files, so the download matches it.
    downloads->files["https://cdn.test/zuno/2.0.0/app.zip"] = "app_2.bin\napp_2.dat\n";
    robot(8, "1.9.0");
    const auto job = prepare();
    ASSERT_EQ(downloads->asked.size(), 1u);
    EXPECT_EQ(downloads->asked[0].first, "https://cdn.test/zuno/2.0.0/app.zip");
    // The bundled entry's one file answers the metadata lookup too; the secondary processor has
    // no file, so its paths stay as they were.
    expectPaths(*job, {"nordicBin=app_2.bin", "nordicDat=app_2.dat", "nordicMetadata=zuno.zip", "stBin=path",
                       "stMetadata=path", "v1Bin=path"});
    EXPECT_TRUE(isInsideAnUpdateFolder(job->nordicBinPath()));
    EXPECT_EQ(contentOf(job->nordicBinPath()), "entry app_2.bin");
    // The image and its init packet belong together, so they must come from the same unpacked
    // archive.
    EXPECT_EQ(std::filesystem::path(job->nordicBinPath()).parent_path(), std::filesystem::path(job->nordicDatPath()).parent_path());
}

TEST_F(FirmwarePreparationTest, BundledFilesAreSetPerPathKeyAndUnsetOnesCleared) {
    bundle();
    struct Case {
        int type;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        // A one-file entry answers every lookup, its metadata's too.
        {1, {"v1Bin=kuldar.bin", "nordicMetadata=kuldar.bin", "nordicBin=path", "nordicDat=path", "stBin=path", "stMetadata=path"}},
        {8, {"nordicBin=zuno_app.bin", "nordicDat=zuno_app.dat", "nordicMetadata=zuno.zip", "stBin=path", "stMetadata=path",
             "v1Bin=path"}},
        // The archive's last ".bin" and last ".dat"; no metadata, so the Nordic one is cleared.
        {9, {"nordicBin=kest_app.bin", "nordicDat=kest_app.dat", "stBin=kest_st.bin", "stMetadata=path", "v1Bin=path"}},
        // A plain image has no init packet.
        {10, {"nordicBin=qvx_nordic.bin", "nordicMetadata=qvx_nordic_meta.bin", "stBin=qvx_st.bin",
              "stMetadata=qvx_st_meta.bin", "v1Bin=path"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.type);
        // 0.1.0 is below each bundled version and nothing is hosted, so all the files come from
        // the bundle. One manager serves all four rows, and each row gets a new job.
        robot(row.type, "0.1.0", "0.1.0");
        expectPaths(*prepare(), row.paths);
    }
    EXPECT_TRUE(downloads->asked.empty());
}

TEST_F(FirmwarePreparationTest, AFailedEmptyOrUnusableDownloadGivesWayToTheBundledFileOfThePath) {
    bundle();
    const std::string address = "https://cdn.test/zuno/app.zip";
    host("zuno", "nordic_mainapp_ota", "2.0.0", Files{{"main", address}});
    robot(8, "1.0.0");
    // The three rounds are an address that is not served, an empty file and an archive the
    // extractor refuses. The published digest follows whatever is served, so a mismatch is not
    // what turns these files down.
    for (const std::optional<std::string>& served : {std::optional<std::string>(), std::optional<std::string>(""),
                                                     std::optional<std::string>("unreadable\n")}) {
        if (served) downloads->files[address] = *served;
        const auto job = prepare();
        EXPECT_EQ(std::filesystem::path(job->nordicBinPath()).filename(), "zuno_app.bin");
        EXPECT_EQ(std::filesystem::path(job->nordicDatPath()).filename(), "zuno_app.dat");
    }
    // One request a round: a download that failed is not tried again before the bundled file is
    // taken.
    EXPECT_EQ(downloads->asked.size(), 3u);
    // Nothing of an unused download stays, nor of an archive refused, folders included; the
    // bundled archive's unpacked files do.
    for (const auto& [asked, destination] : downloads->asked) EXPECT_FALSE(std::filesystem::exists(destination.parent_path()));
    // Three rounds give four unpackings: the first two rounds unpack the bundled archive only, the
    // last one tries the download and then the bundled archive.
    std::vector<bool> unpackedFolders;
    for (const std::filesystem::path& folder : extractor->folders) unpackedFolders.push_back(std::filesystem::exists(folder));
    EXPECT_EQ(unpackedFolders, (std::vector<bool>{true, true, false, true}));  // the third is the refused download
}

// A hosted file goes to the robot only when it is the one the service published: a tampered
// archive (its SHA-256 is not the published one) and a file published without a SHA-256 give way
// to the bundled file, and each is logged as a failure. A tampered download is not kept.
TEST_F(FirmwarePreparationTest, AHostedFileWhoseDigestDoesNotMatchOrIsMissingGivesWayToTheBundledFile) {
    bundle();
    const std::string address = "https://cdn.test/zuno/2.0.0/app.zip";
    Sha256 genuine;
    const std::string published = "app_2.bin\napp_2.dat\n";
    // The digest is taken from the published text while the downloader serves another one, so the
    // first case can only be found out after its download.
    genuine.add(published.data(), published.size());
    struct Case {
        const char* name;
        Files files;
        bool publishDigests;
        std::size_t downloads;
        const char* logged;
    };
    // The expected number of downloads shows where each case stops: without a usable digest the
    // file is not even fetched, hence 0, and only the tampered one costs a request.
    const std::vector<Case> cases = {
        {"tampered", Files{{"main", address}, {"main.sha256", genuine.hexDigest()}}, true, 1, "does not match its published SHA-256"},
        {"without digest", Files{{"main", address}}, false, 0, "has no published SHA-256"},
        {"a digest that is no digest", Files{{"main", address}, {"main.sha256", "not hex"}}, true, 0, "has no published SHA-256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The downloader is the same in all rounds and keeps adding to this list, so it is emptied
        // to count one case at a time.
        downloads->asked.clear();
        downloads->files[address] = "app_2.bin\nevil.bin\n";
        // Turned off, the fake adds no digest. Turned on, it leaves a digest given by the test as
        // it is, so the wrong ones reach the manager unchanged.
        packs->publishDigests = c.publishDigests;
        host("zuno", "nordic_mainapp_ota", "2.0.0", c.files);
        robot(8, "1.0.0");
        // Made anew in each round and before prepare(), so that the one error expected below
        // belongs to this case.
        kuldar::test::LogCapture log;
        const auto job = prepare();
        EXPECT_EQ(std::filesystem::path(job->nordicBinPath()).filename(), "zuno_app.bin");
        EXPECT_EQ(std::filesystem::path(job->nordicDatPath()).filename(), "zuno_app.dat");
        EXPECT_EQ(downloads->asked.size(), c.downloads);
        for (const auto& [asked, destination] : downloads->asked) EXPECT_FALSE(std::filesystem::exists(destination));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find(c.logged), std::string::npos) << log.errors()[0];
    }
}

TEST(Sha256, DigestsTheStandardsExamplesFedInAnyPieces) {
    const std::string million(1'000'000, 'a');
    // The third text has 56 bytes. With the padding byte and the eight length bytes that makes 65,
    // one more than a block of 64, so its padding runs into a second block.
    const std::vector<std::pair<std::string, std::string>> examples = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [text, expected] : examples) {
        // The sizes put the block boundary in different places: single bytes, pieces one short of
        // a block, and pieces of 1000 bytes that hold 15 blocks and 40 bytes more.
        for (std::size_t piece : {std::size_t(1), std::size_t(63), std::size_t(1000)}) {
            Sha256 digest;
            // The last piece is cut to what is left: a million bytes in pieces of 63 end with a
            // piece of 1. The empty text never enters the loop, so its digest is that of an object
            // fed nothing.
            for (std::size_t at = 0; at < text.size(); at += piece) digest.add(text.data() + at, std::min(piece, text.size() - at));
            EXPECT_EQ(digest.hexDigest(), expected) << text.size() << " bytes in pieces of " << piece;
        }
    }
    EXPECT_TRUE(Sha256::isHexDigest(examples[0].second));
    // One digit less leaves 63, and a digest needs exactly 64.
    EXPECT_FALSE(Sha256::isHexDigest(examples[0].second.substr(1)));
}

TEST_F(FirmwarePreparationTest, WithoutAnyUsableFileThePathsAreCleared) {
    bundle();
    // Written over the good archive, and nothing is hosted, so no source is left for the Zuno's
    // image.
    writeResource("zuno.zip", "unreadable\n");
    robot(8, "1.0.0");
    const auto job = prepare();
    // Empty and not "/stale/path": a path that cannot be filled must not go on naming an older
    // file.
    EXPECT_EQ(job->nordicBinPath(), "");
    EXPECT_EQ(job->nordicDatPath(), "");
}

TEST_F(FirmwarePreparationTest, EachPreparationUnpacksIntoAFreshFolderSoNoOldFileIsTaken) {
    bundle();
    robot(8, "1.0.0");
    const auto first = prepare();
    // Had the second preparation reused the first one's folder, the old "zuno_app.dat" would still
    // lie there to be taken by mistake.
    writeResource("zuno.zip", "zuno_app.bin\n");  // no init packet this time
    const auto second = prepare();
    EXPECT_EQ(second->nordicDatPath(), "");
    EXPECT_NE(std::filesystem::path(first->nordicBinPath()).parent_path(),
              std::filesystem::path(second->nordicBinPath()).parent_path());
    // The second preparation leaves the first job's files in place, so the paths that job holds
    // stay valid.
    EXPECT_TRUE(std::filesystem::exists(first->nordicDatPath()));
}

TEST_F(FirmwarePreparationTest, DownloadedFileNamesAndFoldersCanTravelInEngineMessages) {
    bundle();
    const std::string address = "https://cdn.test/a,b/fw(1)=;x.zip?sig=a,b#f";
    host("zuno", "nordic_mainapp_ota", "2.0.0", Files{{"main", address}});
    downloads->files[address] = "in,side.bin\n";
    robot(8, "1.0.0");
    prepare();
    ASSERT_EQ(downloads->asked.size(), 1u);
    const std::filesystem::path& destination = downloads->asked[0].second;
    // The query and the fragment are cut off, then each of the characters "(", ")", "=" and ";"
    // becomes an underscore: "fw(1)=;x.zip" turns into "fw_1___x.zip".
    EXPECT_EQ(destination.filename(), "fw_1___x.zip");
    EXPECT_TRUE(FirmwareWorkFolder::canTravelInMessages(destination));
    EXPECT_TRUE(isInsideAnUpdateFolder(destination.string()));
    EXPECT_TRUE(FirmwareWorkFolder::canTravelInMessages(extractor->folders.at(0)));
}

TEST_F(FirmwarePreparationTest, OnlyHttpsAddressesAreDownloadedAndOnlyPlainBundleNamesFound) {
    writeManifest(R"([{"robot_type": "ZUNO", "files": [{"path": "nordicimagepath", "version": "1.0.0", "filename": "../outside.bin"}]},
                      {"robot_type": "KULDAR", "files": [{"path": "v1path", "version": "1.0.0", "filename": "http://cdn.test/k.bin"}]}])");
    // "../outside.bin" seen from the bundle folder is this file. It does exist, so the name itself
    // has to be refused; a mere test for existence would let it through.
    std::ofstream(root / "bundle" / "outside.bin") << "outside";
    make();
    robot(8, "0.1.0");
    EXPECT_EQ(prepare()->nordicBinPath(), "");
    robot(1, "0.1.0");
    EXPECT_EQ(prepare()->v1BinPath(), "");
    // The Kuldar's file name is an address, but a plain http one, so it is neither fetched nor
    // found in the bundle.
    EXPECT_TRUE(downloads->asked.empty());
    // ".." would lead to a folder that exists, and still gives no path.
    EXPECT_FALSE(manager->firmwarePathForFilename(".."));
    EXPECT_FALSE(manager->firmwarePathForFilename(std::nullopt));
}

TEST_F(FirmwarePreparationTest, HostedMetadataIsDownloadedBesideItsImage) {
    bundle();
    // The image and its metadata have an address each, and the fake publishes a digest for both.
    host("qvx", "nordic_mainapp_ota", "3.0.0", Files{{"main", "https://cdn.test/n.bin"}, {"metadata", "https://cdn.test/n.meta"}});
    downloads->files["https://cdn.test/n.bin"] = "image";
    downloads->files["https://cdn.test/n.meta"] = "metadata";
    robot(10, "1.0.0", "1.0.0");
    const auto job = prepare();
    EXPECT_EQ(contentOf(job->nordicBinPath()), "image");
    EXPECT_EQ(contentOf(job->nordicMetadataPath()), "metadata");
    // Nothing is hosted for the secondary processor, so its metadata still comes from the bundle;
    // each path is settled on its own.
    EXPECT_EQ(std::filesystem::path(job->stMetadataPath()).filename(), "qvx_st_meta.bin");
}

TEST_F(FirmwarePreparationTest, LeftoversOfEarlierRunsGoAtStartAndNothingElse) {
    // Created before bundle(), because the clearing happens when the manager is built. The inner
    // folder shows that a leftover goes with all it holds.
    std::filesystem::create_directories(work / "update-7" / "archive-1");
    std::ofstream(work / "keep.txt") << "kept";
    bundle();
    EXPECT_FALSE(std::filesystem::exists(work / "update-7"));
    EXPECT_TRUE(std::filesystem::exists(work / "keep.txt"));
}

TEST_F(FirmwarePreparationTest, ARobotWithoutJobOnlyAnswersAndAGoneManagerNothing) {
    bundle();
    int done = 0;
    // Without a job there is nothing to prepare, but the caller is still answered and does not
    // wait in vain.
    manager->setupFirmwareUpdaterForRobot(std::shared_ptr<KDRFirmwareUpdater>(), [&done] { ++done; });
    queue.runUntilIdle();
    EXPECT_EQ(done, 1);

    robot(8, "1.0.0");
    manager->setupFirmwareUpdaterForRobot(KDRFirmwareUpdater::initWithRobotName("ZU-1A2B"), [&done] { ++done; });
    // The manager goes before the queue runs, so this preparation must end without its answer and
    // the count stays at 1.
    manager.reset();
    queue.runUntilIdle();
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace kuldar::firmware::test
