/*
 * Runs a table of command lines and environments through GamePaths::resolve and compares the two
 * folders that come back. An option beats its MOSSBROOK variable, which beats the default: for
 * data a folder under XDG_DATA_HOME or else HOME, for content the folder passed in. Each case
 * supplies its own variables through a lookup function.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/app/GamePaths.h"

using core::GamePaths;

TEST(GamePaths, CommandLineOverEnvironmentOverDefaults) {
    struct Case {
        // The folder may follow its option as the next argument or after an equals sign; unrelated
        // arguments such as --seed 5 are passed over.
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        std::string data, content;
    };
    const Case cases[] = {
        {{}, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/mossbrook", "/built/content"},
        {{}, {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/mossbrook", "/built/content"},
        // A relative XDG_DATA_HOME is not valid and is ignored.
        {{}, {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "rel"}}, "/home/ann/.local/share/mossbrook", "/built/content"},
        {{},
         {{"HOME", "/h"}, {"MOSSBROOK_DATA_DIR", "/env/data"}, {"MOSSBROOK_CONTENT_DIR", "/env/c"}},
         "/env/data",
         "/env/c"},
        {{"--seed", "5", "--data-dir", "/cli/data", "--content-dir=/cli/c"},
         {{"HOME", "/h"}, {"MOSSBROOK_DATA_DIR", "/env/data"}, {"MOSSBROOK_CONTENT_DIR", "/env/c"}},
         "/cli/data",
         "/cli/c"},
        // An option without its folder is ignored.
        {{"--data-dir"}, {{"HOME", "/h"}}, "/h/.local/share/mossbrook", "/built/content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const GamePaths p = GamePaths::resolve(c.args, "/built/content", [&](const char* name) {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        EXPECT_EQ(p.DataFolder, c.data);
        EXPECT_EQ(p.ContentFolder, c.content);
    }
}
