// Every animator controller the game ships in content/anim reads without a fault, and each of
// its states can be reached from the first one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/anim/AnimatorController.h"

namespace {

TEST(ShippedControllers, EveryControllerReadsAndReachesAllItsStates) {
    const std::filesystem::path dir = std::filesystem::path(TEST_CONTENT_DIR) / "anim";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".xml") continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const auto c = engine::anim::AnimatorController::parse(text.str(), entry.path().filename().string());
        ASSERT_NE(c, nullptr) << entry.path();
        std::set<int> reached{0};
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& t : c->transitions) {
                if ((t.from == engine::anim::AnimatorController::ANY_STATE || reached.count(t.from)) &&
                    reached.insert(t.to).second)
                    grew = true;
            }
        }
        EXPECT_EQ(reached.size(), c->states.size()) << entry.path() << ": a state no transition leads to";
    }
    EXPECT_GE(files, 2);
}

} // namespace
