// Entries kept between starts: what is written reads back, and anything else reads as absent.
#include "platform/core/disk_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace ls {
namespace {

namespace fs = std::filesystem;

class DiskCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::remove_all(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string File(uint64_t key) const {
        std::ifstream in(cache.PathOf(key), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Put(uint64_t key, const std::string& bytes) const {
        std::ofstream(cache.PathOf(key), std::ios::binary | std::ios::trunc) << bytes;
    }
    fs::path dir = fs::temp_directory_path() / ("ls_disk_cache_" + std::to_string(::getpid()));
    DiskCache cache{(dir / "sounds").string()};
};

TEST_F(DiskCacheTest, WhatIsWrittenReadsBackUnderItsKeyOnly) {
    EXPECT_FALSE(cache.Read(7));  // nothing yet, not even the folder
    const std::string bytes("a\0b\xff payload", 12);
    ASSERT_TRUE(cache.Write(7, bytes));
    EXPECT_EQ(cache.Read(7), bytes);
    EXPECT_FALSE(cache.Read(8));
    ASSERT_TRUE(cache.Write(7, ""));  // replaced, and an empty entry is an entry
    EXPECT_EQ(cache.Read(7), "");
    // No temporary file is left beside the entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sounds"), fs::directory_iterator()), 1);
}

// However the file came to be damaged, it reads as absent; writing the entry again mends it.
TEST_F(DiskCacheTest, ADamagedEntryReadsAsAbsent) {
    const std::string bytes(1000, 'x');
    const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages = {
        {"cut short", [](std::string f) { return f.substr(0, f.size() - 1); }},
        {"header only", [](std::string f) { return f.substr(0, 32); }},
        {"shorter than a header", [](std::string f) { return f.substr(0, 10); }},
        {"empty", [](std::string) { return std::string(); }},
        {"a payload byte changed", [](std::string f) { return f.replace(500, 1, "y"); }},
        {"grown", [](std::string f) { return f + "x"; }},
        {"another key's entry", [](std::string f) { return f.replace(8, 1, "\x01"); }},
        {"not an entry at all", [](std::string f) { return std::string(f.size(), '\0'); }},
    };
    for (const auto& [what, damage] : damages) {
        ASSERT_TRUE(cache.Write(42, bytes));
        Put(42, damage(File(42)));
        EXPECT_FALSE(cache.Read(42)) << what;
        ASSERT_TRUE(cache.Write(42, bytes));
        EXPECT_EQ(cache.Read(42), bytes) << what;
    }
}

TEST_F(DiskCacheTest, AFolderThatCannotBeWrittenKeepsNothing) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "a file where the folder should be";
    DiskCache blocked((dir / "file" / "sounds").string());
    EXPECT_FALSE(blocked.Write(1, "bytes"));
    EXPECT_FALSE(blocked.Read(1));
    DiskCache none("");
    EXPECT_FALSE(none.Write(1, "bytes"));
    EXPECT_FALSE(none.Read(1));
}

}  // namespace
}  // namespace ls
