/*
 * Swaps process-wide state in around a test: SetUp installs the file system and starts the log
 * capture, and TearDown undoes both and also clears the write fail point and active text resources
 * a test may have set. The helpers write to and read from the folders directly, past
 * core::FileSystem.
 */
#pragma once
// Each test gets its own data and content folders in a fresh temporary folder, with a
// GenericFileSystem over them as the active storage, and the log captured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Log.h"
#include "common/TextResources.h"
#include "game/core/FileSystem.h"
#include "game/core/GenericFileSystem.h"

class StorageFixture : public ::testing::Test {
protected:
    std::filesystem::path root;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;

    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "mossbrook-test-XXXXXX").string();
        // mkdtemp replaces the X's in tmpl itself, so the real folder name is known only after
        // this call.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        dataDir = root / "data-folder";
        contentDir = root / "content";
        std::filesystem::create_directories(contentDir);
        core::FileSystem::setImpl(std::make_unique<core::GenericFileSystem>(dataDir.string(), contentDir.string()));
        common::Log::startCapture();
    }

    void TearDown() override {
        common::Log::stopCapture();
        // A fail point left set would carry over into the next test's writes.
        common::AtomicFile::setFailPoint(common::AtomicFile::FailPoint::None);
        common::TextResources::setActive(nullptr);
        core::FileSystem::setImpl(nullptr);
        std::filesystem::remove_all(root);
    }

    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
        ASSERT_TRUE(common::AtomicFile::write(path.string(), text));
    }
    void writeData(const std::string& name, const std::string& text) { writeFile(dataDir / name, text); }
    void writeContent(const std::string& name, const std::string& text) { writeFile(contentDir / name, text); }
    std::string readData(const std::string& name) const {
        // The marker tells an absent file from an empty one.
        return common::readWholeFile((dataDir / name).string()).value_or("<missing>");
    }
    // Names of the data folder's files, sorted.
    std::vector<std::string> dataFiles() const {
        std::vector<std::string> names;
        // Iterating over a folder that does not exist would throw, and SetUp creates only the
        // content folder.
        if (std::filesystem::exists(dataDir))
            for (const auto& e : std::filesystem::directory_iterator(dataDir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};
