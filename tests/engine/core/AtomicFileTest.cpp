// Whole-or-nothing file writes: the target gets every byte or stays as it was, and nothing is
// left beside it.

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/core/AtomicFile.h"
#include "support/TempDir.h"

namespace {

using eng::AtomicFile;

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Entries(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

TEST(AtomicFile, ReplacesAFileWithEveryByteAndLeavesNothingBeside) {
    testing_support::TempDir dir;
    const auto path = dir.Path() / "out.bin";
    std::ofstream(path) << "an older and longer text";
    const std::vector<std::uint8_t> bytes{0, 1, 2, 255, 'x'};
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(path.string(), bytes, error)) << error;
    EXPECT_EQ(Read(path), std::string("\0\1\2\xff"
                                      "x",
                                      5));
    EXPECT_EQ(Entries(dir.Path()), 1u);
    const auto perms = std::filesystem::status(path).permissions();
    EXPECT_NE(perms & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

TEST(AtomicFile, RefusesWhatItCannotWriteWholeAndChangesNothing) {
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"a device", "/dev/null"},
        {"a folder", dir.Path().string()},
        {"a missing folder", (dir.Path() / "no" / "file.bin").string()},
        {"a NUL in the path", (dir.Path() / "a").string() + std::string(1, '\0') + "b"},
        {"no path", ""},
    };
    const std::vector<std::uint8_t> bytes(100, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(c.path, bytes, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(Entries(dir.Path()), 0u) << "no temporary file is left behind";
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

} // namespace
