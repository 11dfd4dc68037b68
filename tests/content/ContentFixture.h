#pragma once
// Reads the shipped content folder as the game's text resources, for the content checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TextResources.h"
#include "game/model/GamePlay.h"
#include "game/model/Level.h"

namespace contenttest {

class ContentResources : public ::testing::Test {
protected:
    void SetUp() override {
        mResources = std::make_unique<common::FolderTextResources>(TEST_CONTENT_DIR);
        common::TextResources::setActive(mResources.get());
    }
    void TearDown() override { common::TextResources::setActive(nullptr); }

    // Every level of the campaign, loaded; fails the test when one does not load.
    std::vector<std::unique_ptr<model::Level>> loadCampaign(model::GamePlay& campaign) {
        std::vector<std::unique_ptr<model::Level>> levels;
        EXPECT_TRUE(campaign.load());
        for (const auto& info : campaign.Levels) {
            auto level = std::make_unique<model::Level>();
            EXPECT_TRUE(level->loadFromFile(info.Name)) << "level " << info.Name;
            levels.push_back(std::move(level));
        }
        return levels;
    }

private:
    std::unique_ptr<common::FolderTextResources> mResources;
};

} // namespace contenttest
