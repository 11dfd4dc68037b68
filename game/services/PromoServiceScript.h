#pragma once
// The promotion feed of the studio's other games, on an object of the first scene that lives
// for the whole run (a second copy removes itself). A load fetches the feed, picks the games
// of the build's portal and language, fetches one banner per game (from the picture cache
// ".promocache" of the data folder when it has one, else the JPEG and then the PNG address)
// and reports once when at least one game is ready. The main menu starts it on desktops and
// opens MoreGamesWindow with the result.
//
// Everything from the feed is outside input: addresses other than http and https are dropped,
// sizes, picture dimensions and the number of games are capped, cache files are named by MD5
// keys only, and the names are only ever shown as plain text.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/SequenceHandle.h"
#include "game/core/BuildSettings.h"

namespace engine::platform {
class WebClient;
}
namespace core {
class GameScript;
} // namespace core

namespace services {

class PromoServiceScript : public engine::Component {
public:
    struct GameDefinition {
        std::string JpegUrl; // the picture address with every ".png" made ".jpg"
        std::string PngUrl;  // the picture address as in the feed
        std::string Link;    // the game's page
        std::string Name;
        std::shared_ptr<const engine::platform::Picture> LoadedTexture;
        // The picture resource the banner is drawn from (its cache file), once loaded.
        std::string PictureKey;

        // The cache key: MD5 of Name + Link + PngUrl.
        std::string GetMd5Hash() const;
    };
    using OnLoadCallback = std::function<void()>;

    // What a load allows itself. Tests lower the time-out.
    struct Limits {
        float timeoutSeconds = 15;
        size_t feedBytes = 256u << 10;
        size_t pictureBytes = 4u << 20;
        int pictureSide = 1024;
        size_t maxGames = 12;
    };
    static Limits& limits();

    static constexpr const char* CACHE_FOLDER = ".promocache";
    static constexpr const char* DATE_KEY = "promo_date";

    static PromoServiceScript* Instance;

    PromoServiceScript();
    ~PromoServiceScript() override;

    std::vector<GameDefinition> GameDefinitions;
    bool IsReady = false;
    OnLoadCallback OnLoadFunc;

    // Remembers the callback and begins a load of promoUrl with the root's build settings. An
    // empty address (no promotion server in this build) ends at once with one log line. While a
    // load runs, a new call only replaces the callback. The service outlives scenes: a screen
    // that passes a callback guards what it captures (a Ref), as it may have gone by then.
    //
    //     if (auto* promo = PromoServiceScript::Instance; promo && !promo->IsReady)
    //         promo->start(game, game->BuildSettings.PromoUrl(), [menu = engine::Ref(this)] { ... });
    void start(const core::GameScript* gameScript, const std::string& promoUrl, OnLoadCallback onLoadFunc);
    bool IsLoading() const;

    static std::string GetMd5Hash(std::string_view input);
    // A whole file, at most maxBytes and only a regular file; nullopt otherwise.
    static std::optional<std::string> LoadBytes(const std::string& path, size_t maxBytes);
    // A PNG or JPEG file within the picture limits.
    static std::optional<engine::platform::Picture> LoadTexturePng(const std::string& path);

    // The cache folder in the data folder, and a key's file in it ("" without a storage).
    static std::string GetAssetCachePath();
    static std::string GetCachePath(const std::string& key);
    static bool CheckTextureCache(const std::string& key);
    // Writes the picture as PNG through the storage's atomic write.
    static bool UpdateTextureCache(const std::string& key, const engine::platform::Picture& picture);
    static void ResetCache();
    // Parses the feed into GameDefinitions; false when it gives nothing to load. Public so that
    // the feed's reader can be driven with any text, without a server.
    bool readFeed(std::string_view text, const core::BuildSettings& settings);

protected:
    using engine::Component::start;
    void awake() override;
    void onDestroy() override;

private:
    // The settings are copied: a sequence outlives the caller's frame.
    engine::Sequence loadCoroutine(std::string url, core::BuildSettings settings);
    engine::Sequence downloadPass(bool jpeg);
    bool showFromCache(GameDefinition& game);

    bool mPrimary = false;
    engine::SequenceHandle mLoad;
    std::unique_ptr<engine::platform::WebClient> mFeedClient;
    std::unique_ptr<engine::platform::WebClient> mPictureClient;
};

} // namespace services
