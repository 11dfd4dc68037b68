// The promotion feed against a real HTTP server on the loopback: which games are listed, where
// their banners come from, the picture cache and its "date", and feeds that try to hurt.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "PromoFixture.h"
#include "common/Log.h"
#include "engine/core/Engine.h"

namespace {

using services::PromoServiceScript;
using servicestest::FeedGame;
using servicestest::FeedServer;
using servicestest::feedXml;
using servicestest::png;

constexpr uint32_t RED = 0xd0402aff;   // served at the JPEG addresses
constexpr uint32_t BLUE = 0x2a6fd0ff;  // served at the PNG addresses
constexpr uint32_t GREEN = 0x3aa050ff; // planted in the cache

// regex_match must cover the whole name, so a key with an extension, 31 digits or capital letters
// fails. An empty list passes, which is why callers also check how many files there are.
bool allCacheKeys(const std::vector<std::string>& files) {
    static const std::regex key("[0-9a-f]{32}");
    return std::all_of(files.begin(), files.end(), [](const std::string& f) { return std::regex_match(f, key); });
}

// rfind with position 0 can match only at the start of the line, so a line that has "PROMO:"
// further on is not counted. Each match adds 1 to n.
int promoLines() {
    int n = 0;
    for (const std::string& l : common::Log::captured()) n += l.rfind("PROMO:", 0) == 0;
    return n;
}

using PromoServiceTest = servicestest::PromoTest;

TEST_F(PromoServiceTest, WithoutAServerTheLoadEndsAtOnceWithOneLine) {
    ASSERT_TRUE(game->BuildSettings.PromoServer.empty()); // the shipped build has none
    // Lines logged before this point would spoil the exact count of one below.
    common::Log::clearCapture();
    promo->start(game, game->BuildSettings.PromoUrl(), [this] { ++readyCalls; });
    // Asked before any frame has run, so the load has to end inside start() itself. The three
    // frames that follow give a late callback or a second log line the chance to show up.
    EXPECT_FALSE(promo->IsLoading());
    h->runFrames(3);
    EXPECT_TRUE(common::Log::contains("PROMO: no promotion server in this build; the feed is not loaded"));
    EXPECT_EQ(promoLines(), 1);
    EXPECT_FALSE(promo->IsReady);
    EXPECT_EQ(readyCalls, 0);
    EXPECT_TRUE(cacheFiles().empty());
}

TEST_F(PromoServiceTest, KeysAreMd5OfNameLinkAndPictureAddress) {
    EXPECT_EQ(PromoServiceScript::GetMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(PromoServiceScript::GetMd5Hash("Брусника"), "b8540a95d0304b49d2a836451971ad93");
    PromoServiceScript::GameDefinition g;
    // The key is the hash of name, link and PNG address joined without a separator: "Брус" +
    // "ника" + "" hashes like "Брусника" above.
    g.Name = "Брус";
    g.Link = "ника";
    g.PngUrl = "";
    EXPECT_EQ(g.GetMd5Hash(), "b8540a95d0304b49d2a836451971ad93");
    // Nothing but a key names a cache file.
    EXPECT_EQ(PromoServiceScript::GetCachePath("../data"), "");
    // The name is refused with false, not cleaned up into something usable.
    EXPECT_FALSE(PromoServiceScript::UpdateTextureCache("../../x", engine::platform::Picture::filled(2, 2, RED)));
}

TEST_F(PromoServiceTest, ListsTheOtherGamesOfThePortalAndLanguageWithTheirBanners) {
    for (const char* n : {"tea", "berry", "fourth", "fifth"}) {
        // Both addresses answer for these four games. Zero requests for a PNG therefore prove that
        // the JPEG is asked for first and is enough.
        server.route(std::string("/img/") + n + ".jpg", {200, png(RED)});
        server.route(std::string("/img/") + n + ".png", {200, png(BLUE)});
    }
    server.route("/img/fall.png", {200, png(BLUE)}); // its JPEG address answers 404
    // The route exists so that zero hits later mean the entry was dropped before its picture was
    // looked up, not that the picture was missing.
    server.route("/img/own.jpg", {200, png(RED)});
    // Seven entries go in and five come out, in feed order. The first one goes although its name
    // has spaces around it and odd capitals, and "No Link" goes because its link is empty.
    server.route("/promo2.xml",
                 {200, feedXml("3", {{" mossBROOK ", server.url("/img/own.png"), "https://example.org/own"},
                                     {"Tea Garden", server.url("/img/tea.png"), "https://example.org/tea"},
                                     {"Fallback", server.url("/img/fall.png"), "http://example.org/fall"},
                                     {"Брусника", server.url("/img/berry.png"), "https://example.org/berry"},
                                     {"No Link", server.url("/img/tea.png"), ""},
                                     {"Fourth", server.url("/img/fourth.png"), "https://example.org/4"},
                                     {"Fifth", server.url("/img/fifth.png"), "https://example.org/5"}})});
    load();

    ASSERT_TRUE(promo->IsReady);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Tea Garden", "Fallback", "Брусника", "Fourth", "Fifth"}));
    EXPECT_TRUE(common::Log::contains("PROMO: Node isn't null"));
    EXPECT_TRUE(common::Log::contains("PROMO: Load games"));
    EXPECT_EQ(server.hits("/img/own.jpg"), 0);

    const auto* tea = gameNamed("Tea Garden");
    ASSERT_NE(tea, nullptr);
    // The feed carries only the PNG address; the JPEG address is made from it by changing the
    // ending.
    EXPECT_EQ(tea->JpegUrl, server.url("/img/tea.jpg"));
    EXPECT_EQ(tea->PngUrl, server.url("/img/tea.png"));
    EXPECT_EQ(cachedColour(tea->GetMd5Hash()), RED);
    EXPECT_EQ(server.hits("/img/tea.png"), 0); // the JPEG answered

    // The JPEG fails, the PNG serves, and what came is cached.
    const auto* fall = gameNamed("Fallback");
    ASSERT_NE(fall, nullptr);
    // One request each: the JPEG is not retried before the PNG is tried.
    EXPECT_EQ(server.hits("/img/fall.jpg"), 1);
    EXPECT_EQ(server.hits("/img/fall.png"), 1);
    EXPECT_EQ(cachedColour(fall->GetMd5Hash()), BLUE);

    std::vector<std::string> keys;
    for (const auto& g : promo->GameDefinitions) {
        keys.push_back(g.GetMd5Hash());
        // An assertion, because the next line reads through the pointer.
        ASSERT_NE(g.LoadedTexture, nullptr) << g.Name;
        EXPECT_EQ(g.LoadedTexture->width, 64);
    }
    // The keys were collected in feed order, while the comparison with the folder's list is
    // element by element. Equality means one file for each listed game and no other file.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(cacheFiles(), keys);
    // The feed's date is remembered as text, and the next load compares against it.
    EXPECT_EQ(h->engine().prefs().getString("promo_date"), "3");
}

struct DateCase {
    const char* what;
    // The value of "promo_date" before the load.
    const char* stored;
    const char* feed; // "" leaves "date" out
    // Whether the load is expected to clear the cache; the picture's colour, the request count and
    // the stale file are all judged by it.
    bool emptied;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DateCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.what; }

class PromoDateTest : public servicestest::PromoTest, public ::testing::WithParamInterface<DateCase> {};

// Green pictures are planted under the game's own key and under a key no game has. If the cache is
// emptied first, the game's banner must be fetched again and turns red. If emptying came after the
// lookup, the green picture would be found and the JPEG never requested.
TEST_P(PromoDateTest, ANewDateEmptiesTheCacheBeforeAnyPictureIsLookedUp) {
    const DateCase& c = GetParam();
    const std::string link = "https://example.org/tea";
    // Built by hand in the order name, link, PNG address. It has to equal the key the service
    // computes, or the planted picture would not be found in the cases that keep the cache.
    const std::string key = PromoServiceScript::GetMd5Hash("Tea Garden" + link + server.url("/img/tea.png"));
    // It must have the form of a key, since UpdateTextureCache refuses other names.
    const std::string stale = "0123456789abcdef0123456789abcdef";
    ASSERT_TRUE(PromoServiceScript::UpdateTextureCache(key, engine::platform::Picture::filled(8, 8, GREEN)));
    ASSERT_TRUE(PromoServiceScript::UpdateTextureCache(stale, engine::platform::Picture::filled(8, 8, GREEN)));
    h->engine().prefs().setString("promo_date", c.stored);

    server.route("/img/tea.jpg", {200, png(RED)});
    server.route("/promo2.xml", {200, feedXml(c.feed, {{"Tea Garden", server.url("/img/tea.png"), link}})});
    load();

    ASSERT_TRUE(promo->IsReady);
    EXPECT_EQ(cachedColour(key), c.emptied ? RED : GREEN);
    EXPECT_EQ(server.hits("/img/tea.jpg"), c.emptied ? 1 : 0);
    const std::vector<std::string> files = cacheFiles();
    EXPECT_EQ(std::count(files.begin(), files.end(), stale), c.emptied ? 0 : 1);
    // A feed without a date leaves the stored one alone: "NoDate" starts with "2" and still has
    // "2" afterwards. *c.feed is the first character, which is zero for an empty string.
    EXPECT_EQ(h->engine().prefs().getString("promo_date"), *c.feed ? c.feed : c.stored);
}

// Only a date that is present and differs from the stored one empties the cache: "1" to "2" does,
// "2" to "2" does not, and neither does a missing date. With nothing stored, the first date counts
// as new.
INSTANTIATE_TEST_SUITE_P(Dates, PromoDateTest,
                         ::testing::Values(DateCase{"NewDate", "1", "2", true}, DateCase{"SameDate", "2", "2", false},
                                           DateCase{"NoDate", "2", "", false}, DateCase{"FirstDate", "", "1", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(PromoServiceTest, AFeedWithoutTheBuildsLanguageGivesNoGames) {
    // The banner could be served, so zero requests below show that games of another language are
    // not even looked up.
    server.route("/img/tea.jpg", {200, png(RED)});
    server.route(
        "/promo2.xml",
        {200, feedXml("1", {{"Tea Garden", server.url("/img/tea.png"), "https://example.org/tea"}}, "direct", "fr")});
    load();
    EXPECT_FALSE(promo->IsReady);
    // A load that ends without games does not call the ready callback.
    EXPECT_EQ(readyCalls, 0);
    EXPECT_TRUE(promo->GameDefinitions.empty());
    EXPECT_TRUE(common::Log::contains("PROMO: the feed lists no games for direct/en"));
    EXPECT_EQ(server.hits("/img/tea.jpg"), 0);
}

TEST_F(PromoServiceTest, ASecondServiceRemovesItself) {
    // Loading the scene brings a second service to life while the first still runs, and two frames
    // let it notice that and go.
    ASSERT_TRUE(h->loadScene("init"));
    h->runFrames(2);
    // The newcomer must not take over Instance on its way out, since other code reaches the
    // service through it.
    EXPECT_EQ(PromoServiceScript::Instance, promo);
    EXPECT_TRUE(common::Log::contains("PROMO: the promotion service already runs; this copy removes itself"));
    EXPECT_EQ(promo->gameObject().name(), "promo");
}

// Feeds that try to make the game fetch what it must not, use up memory, hang or write
// where it must not. The good game beside them is still listed where the feed is readable.
struct HostileCase {
    // Also used as the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* what;
    // Called before feed, which receives the list returned here.
    std::function<std::vector<FeedGame>(FeedServer&)> games; // also sets their routes
    std::function<FeedServer::Route(FeedServer&, const std::vector<FeedGame>&)> feed;
    // The names in feed order. Its length is also the number of cache files expected, so a refused
    // banner must leave no file behind.
    std::vector<std::string> listed; // empty: not ready
    const char* logLine;             // a line the load writes (a prefix when it ends in '*')
};

FeedServer::Route plainFeed(FeedServer&, const std::vector<FeedGame>& games) { return {200, feedXml("1", games)}; }

// Only the .jpg address gets a route: the service tries it first and then has no need of the PNG
// named in the feed.
FeedGame good(FeedServer& s) {
    s.route("/img/good.jpg", {200, png(RED)});
    return {"Good", s.url("/img/good.png"), "https://example.org/good"};
}

// A game whose banner addresses both answer with this route.
FeedGame banner(FeedServer& s, const std::string& name, const FeedServer::Route& r) {
    // Both addresses have to misbehave. If one of them served a proper picture, the fallback would
    // find it and the game would be listed.
    s.route("/img/" + name + ".jpg", r);
    s.route("/img/" + name + ".png", r);
    return {name, s.url("/img/" + name + ".png"), "https://example.org/" + name};
}

const HostileCase kHostile[] = {
    {"NonWebAddresses",
     [](FeedServer& s) {
         // Each bad entry has one bad address: "Local" and "Data" have an image that is not on the
         // web, while "Script" has a proper image and a bad link. One such address is enough to
         // leave the game out.
         return std::vector<FeedGame>{{"Local", "file:///etc/passwd", "https://example.org/l"},
                                      {"Script", s.url("/img/good.png"), "javascript:alert(1)"},
                                      {"Data", "data:image/png;base64,AAAA", "https://example.org/d"},
                                      good(s)};
     },
     plainFeed,
     {"Good"},
     "PROMO: \"Script\" is left out: its addresses must be http or https"},
    {"FiftyMegabytePicture",
     [](FeedServer& s) {
         // 50u << 20 is 52,428,800 bytes. The message names the PNG because that is the second and
         // last address tried.
         return std::vector<FeedGame>{banner(s, "huge", {200, png(RED), 50u << 20}), good(s)};
     },
     plainFeed,
     {"Good"},
     "PROMO: no PNG banner for \"huge\": response larger than*"},
    {"GiantPicture",
     [](FeedServer& s) {
         // The header claims 20000 x 20000, or 400 million pixels, which at four bytes each would
         // take 1.6 GB. The picture has to be turned down without being unpacked.
         return std::vector<FeedGame>{banner(s, "giant", {200, servicestest::pngHeaderOnly(20000, 20000)}), good(s)};
     },
     plainFeed,
     {"Good"},
     "PROMO: no PNG banner for \"giant\"*"},
    {"SlowPicture",
     [](FeedServer& s) {
         // The answer does not come before the time limit, which the test sets to 0.3 seconds.
         return std::vector<FeedGame>{banner(s, "slow", {200, "", 0, true}), good(s)};
     },
     plainFeed,
     {"Good"},
     "PROMO: no PNG banner for \"slow\": timed out"},
    {"NameThatLooksLikeAPath",
     [](FeedServer& s) {
         // The slashes are escaped here so that the routes and the image address are valid; the
         // feed below puts the plain "../../escape" in as the name.
         return std::vector<FeedGame>{banner(s, "..%2F..%2Fescape", {200, png(BLUE)})};
     },
     [](FeedServer&, const std::vector<FeedGame>& g) {
         // Only the name is replaced. The banner still loads, so the picture really is written to
         // the cache and the test can see under which name.
         return FeedServer::Route{200, feedXml("1", {{"../../escape", g[0].image, g[0].link}})};
     },
     {"../../escape"},
     "PROMO: 1 games ready"},
    {"TooManyGames",
     [](FeedServer& s) {
         std::vector<FeedGame> games;
         // Twenty good games, of which the first twelve are kept. The cache must then hold twelve
         // files too, so the other eight leave none.
         for (int i = 0; i < 20; ++i) games.push_back(banner(s, "g" + std::to_string(i), {200, png(BLUE)}));
         return games;
     },
     plainFeed,
     {"g0", "g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9", "g10", "g11"},
     "PROMO: the feed lists more than 12 games; the rest are left out"},
    {"MalformedXml",
     [](FeedServer& s) { return std::vector<FeedGame>{good(s)}; },
     [](FeedServer&, const std::vector<FeedGame>&) {
         // The text stops inside the <game> tag. The date and the half-read game before that point
         // must not count.
         return FeedServer::Route{200, "<promo date=\"1\"><publishers><direct><en><game name=\"x\""};
     },
     {},
     "PROMO: the feed is not well-formed XML"},
    {"OversizedFeed",
     [](FeedServer& s) { return std::vector<FeedGame>{good(s)}; },
     [](FeedServer&, const std::vector<FeedGame>& g) {
         // 1u << 20 is 1,048,576 bytes. The games in it are good, so it is the size alone that
         // keeps them from being listed.
         return FeedServer::Route{200, feedXml("1", g), 1u << 20};
     },
     {},
     "PROMO: the feed could not be loaded: response larger than*"},
    {"SlowServer",
     [](FeedServer& s) { return std::vector<FeedGame>{good(s)}; },
     [](FeedServer&, const std::vector<FeedGame>&) {
         return FeedServer::Route{200, "", 0, true};
     },
     {},
     "PROMO: the feed could not be loaded: timed out"},
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.what; }

class PromoHostileTest : public servicestest::PromoTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(PromoHostileTest, OnlyWhatIsSafeIsFetchedKeptAndListed) {
    const HostileCase& c = GetParam();
    // Set before the load because it decides how long the slow cases wait.
    PromoServiceScript::limits().timeoutSeconds = 0.3f;
    // The order matters: games() sets up the banner routes and returns the entries that feed()
    // turns into XML.
    const std::vector<FeedGame> games = c.games(server);
    server.route("/promo2.xml", c.feed(server, games));
    load();

    EXPECT_EQ(promo->IsReady, !c.listed.empty());
    EXPECT_EQ(readyCalls, c.listed.empty() ? 0 : 1);
    EXPECT_EQ(names(), c.listed);
    const std::string line = c.logLine;
    // A trailing '*' means the rest of the message is left open, as with the byte limit after
    // "response larger than". Without it the whole line has to match.
    if (line.back() == '*')
        EXPECT_TRUE(common::Log::containsPrefix(line.substr(0, line.size() - 1))) << line;
    else
        EXPECT_TRUE(common::Log::contains(line)) << line;
    // Only the feed and the banners of web addresses were asked for.
    EXPECT_EQ(server.hits("/etc/passwd"), 0);
    // The cache holds keys and nothing else, and nothing was written beside the data folder.
    const std::vector<std::string> files = cacheFiles();
    EXPECT_TRUE(allCacheKeys(files));
    EXPECT_EQ(files.size(), c.listed.size());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(h->dataDir()).parent_path() / "escape"));
}

INSTANTIATE_TEST_SUITE_P(Feeds, PromoHostileTest, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
