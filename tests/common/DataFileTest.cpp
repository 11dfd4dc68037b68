/*
 * Checks how DataFile::read answers for files of different kinds and sizes, in a folder made for
 * the one test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "common/AtomicFile.h"
#include "common/DataFile.h"

using common::DataFile;
namespace fs = std::filesystem;

TEST(DataFile, ReadsRegularFilesUpToTheLimitOnly) {
    const fs::path dir = fs::temp_directory_path() / ("datafile-" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder");
    ASSERT_TRUE(common::AtomicFile::write((dir / "ten").string(), "0123456789"));
    fs::create_symlink(dir / "ten", dir / "link");
    struct Case {
        const char* name;
        uintmax_t limit;
        DataFile::Status status;
    };
    // The limit is inclusive: ten bytes pass with 10 and are too large with 9. A link is read as
    // its target, and any other status than Ok comes with empty text.
    for (const Case& c : {Case{"ten", 10, DataFile::Status::Ok}, Case{"link", 10, DataFile::Status::Ok},
                          Case{"ten", 9, DataFile::Status::TooLarge}, Case{"none", 10, DataFile::Status::Missing},
                          Case{"folder", 10, DataFile::Status::NotRegular}}) {
        const DataFile::Result r = DataFile::read((dir / c.name).string(), c.limit);
        EXPECT_EQ(r.status, c.status) << c.name << " " << c.limit;
        EXPECT_EQ(r.text, c.status == DataFile::Status::Ok ? "0123456789" : "") << c.name;
    }
    // This device never ends, so it has to be refused for its kind and not for its size.
    EXPECT_EQ(DataFile::read("/dev/zero", 1 << 20).status, DataFile::Status::NotRegular);
    fs::remove_all(dir);
}
