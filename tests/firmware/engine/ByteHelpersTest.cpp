/*
 * Checks the byte helpers and the file readers. The helper tests work on values in memory: pieces
 * are joined again and compared with the input, and log texts are compared literally. The file
 * tests write real files into a temporary folder that the fixture makes and removes around each
 * test, then read them back as bytes or text. A path that names no readable file must end in an
 * exception, while an empty path gives empty bytes.
 */
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/FileReading.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace firmware_updater {
namespace {

// The values count up from 0, so a lost, repeated or swapped piece changes the joined result;
// equal filler bytes would hide it.
Bytes countingBytes(std::size_t length)
{
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

struct ChunkCase {
    std::size_t length;
    std::size_t pieceSize;
    std::vector<std::size_t> pieceLengths;
};

TEST(ByteHelpersTest, ChunksIntoPiecesThatJoinToTheInput)
{
    // Length 45 by 20 leaves a short last piece of 5. An empty input gives no piece at all rather
    // than one empty piece, and a piece size of 0 returns the whole input as one piece.
    const ChunkCase cases[] = {
        {45, 20, {20, 20, 5}}, {40, 20, {20, 20}}, {0, 20, {}}, {7, 0, {7}}, {180, 180, {180}}, {3, 20, {3}},
    };
    for (const auto& c : cases) {
        const Bytes input = countingBytes(c.length);
        const auto pieces = chunkBytes(input, c.pieceSize);
        std::vector<std::size_t> lengths;
        Bytes joined;
        for (const auto& piece : pieces) {
            lengths.push_back(piece.size());
            joined.insert(joined.end(), piece.begin(), piece.end());
        }
        EXPECT_EQ(lengths, c.pieceLengths) << c.length << " by " << c.pieceSize;
        EXPECT_EQ(joined, input);
    }
}

TEST(ByteHelpersTest, ComparesWholeSequences)
{
    EXPECT_TRUE(bytesEqual({}, {}));
    EXPECT_TRUE(bytesEqual({1, 2}, {1, 2}));
    // A shared beginning is not enough: the lengths must match too.
    EXPECT_FALSE(bytesEqual({1, 2}, {1, 2, 3}));
    EXPECT_FALSE(bytesEqual({1, 3}, {1, 2}));
}

TEST(ByteHelpersTest, WritesBytesForLogLines)
{
    // Hex uses upper case and two digits per byte, so 0x0F keeps its leading zero. The dash stands
    // only between bytes.
    EXPECT_EQ(bytesToHex(Bytes{0x01, 0xAB, 0x10}), "01-AB-10");
    EXPECT_EQ(bytesToHex(Bytes{0x0F}), "0F");
    EXPECT_EQ(bytesToHex(Bytes{}), "");
    EXPECT_EQ(byteToHex(0x1E), "1E");
    EXPECT_EQ(bytesToDecimal({1, 171}), "1-171");
    EXPECT_EQ(bytesToDecimal({}), "");
}

class FileReadingTest : public testing::Test {
protected:
    FileReadingTest()
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("kq-firmware-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~FileReadingTest() override { std::filesystem::remove_all(folder); }

    std::string write(const std::string& name, const std::string& content)
    {
        const auto path = folder / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a reader gets its path.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::filesystem::path folder;
};

TEST_F(FileReadingTest, ReadsAWholeFile)
{
    // The length is given because the content starts with a zero byte; without it the string would
    // be empty.
    const std::string content("\x00\x01\xFF\r\n", 5);
    EXPECT_EQ(readFileBytes(write("image.bin", content)), Bytes(content.begin(), content.end()));
    EXPECT_EQ(readFileText(write("image.txt", "text\n")), "text\n");
    EXPECT_TRUE(readFileBytes(write("empty.bin", "")).empty());
    EXPECT_TRUE(readFileBytes("").empty());
}

TEST_F(FileReadingTest, RefusesWhatIsNotAReadableFile)
{
    // The folder exists but is not a file, so testing for existence alone would not be enough to
    // refuse it.
    for (const std::string& path : {(folder / "missing.bin").string(), folder.string()}) {
        try {
            readFileBytes(path);
            // Records the missing exception without leaving the test, so the text reader and the
            // next path are still checked.
            ADD_FAILURE() << path;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "File does not exist at path");
        }
        EXPECT_THROW(readFileText(path), std::invalid_argument);
    }
}

}  // namespace
}  // namespace firmware_updater
