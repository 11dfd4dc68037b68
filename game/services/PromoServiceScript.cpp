/*
 * Loads the promotion feed and turns it into a list of games whose banners are stored on disk.
 * start() runs one sequence: it fetches the XML, lets readFeed() fill GameDefinitions, takes
 * banners from the cache, then downloads the others in two passes. LoadedTexture and PictureKey
 * carry the progress of each game: a null texture means "still to fetch", an empty key means "not
 * yet stored". Games that end without a stored, decodable banner are dropped before IsReady is set
 * and the callback runs. The order matters, because reading the feed may empty the cache that the
 * next step looks into.
 */
#include "game/services/PromoServiceScript.h"

#include <algorithm>

#include <pugixml.hpp>

#include "common/DataFile.h"
#include "common/FileWriter.h"
#include "common/Log.h"
#include "common/Xml.h"
#include "engine/core/Engine.h"
#include "engine/platform/Md5.h"
#include "engine/platform/PictureCodec.h"
#include "engine/platform/WebClient.h"
#include "engine/platform/WebRequest.h"
#include "engine/scene/Waits.h"
#include "game/core/FileSystem.h"
#include "game/core/GameScript.h"
#include "game/core/LocaleText.h"

namespace services {
namespace {

using engine::platform::Picture;
using engine::platform::PictureCodec;
using engine::platform::WebClient;
using engine::platform::WebRequest;

// A feed text as it may go into the log: short, one line, no control characters.
std::string printable(std::string_view text) {
    // The cut is by bytes. The cast below matters where char is signed: bytes from 0x80 up would
    // otherwise compare as negative and turn UTF-8 letters into question marks.
    std::string out(text.substr(0, 80));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// Guards each place where a key becomes part of a path: 32 lower-case hex digits leave no room for
// separators or dots. An upper-case digest is refused too, so Md5::hex must give lower case for
// the cache to work.
bool isCacheKey(std::string_view key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string cacheName(const std::string& key) { return std::string(PromoServiceScript::CACHE_FOLDER) + "/" + key; }

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would find a match at every
// step without end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::unique_ptr<WebClient> makeClient(size_t maxBytes) {
    const PromoServiceScript::Limits& l = PromoServiceScript::limits();
    WebClient::Options o;
    // With the default 15 seconds this gives 15000 ms in total and 10000 ms to connect; with 2
    // seconds both are 2000 ms. The floor of 1 keeps a tiny limit such as 0.0005 s from being cut
    // to 0.
    o.totalTimeoutMs = std::max(1L, long(l.timeoutSeconds * 1000));
    o.connectTimeoutMs = std::min(o.totalTimeoutMs, 10000L);
    o.maxBytes = maxBytes;
    o.maxPictureSide = l.pictureSide;
    return std::make_unique<WebClient>(o);
}

} // namespace

PromoServiceScript* PromoServiceScript::Instance = nullptr;

PromoServiceScript::PromoServiceScript() = default;
// The clients go with the service: what they still fetch is cancelled and their workers joined.
PromoServiceScript::~PromoServiceScript() = default;

// One changeable set for the whole process. Clients copy their values when they are made, while
// readFeed() and LoadTexturePng() look here on each call.
PromoServiceScript::Limits& PromoServiceScript::limits() {
    static Limits l;
    return l;
}

// A changed name, link or picture address gives a new key and so a new download. JpegUrl can stay
// out, since it is derived from PngUrl.
std::string PromoServiceScript::GameDefinition::GetMd5Hash() const {
    return PromoServiceScript::GetMd5Hash(Name + Link + PngUrl);
}

std::string PromoServiceScript::GetMd5Hash(std::string_view input) { return engine::platform::Md5::hex(input); }

void PromoServiceScript::awake() {
    // A second copy returns before mPrimary is set, so its onDestroy() leaves the Instance of the
    // first one alone.
    if (Instance && Instance != this) {
        common::Log::line("PROMO: the promotion service already runs; this copy removes itself");
        world().destroy(gameObject());
        return;
    }
    Instance = this;
    mPrimary = true;
    world().keepAlive(gameObject());
}

void PromoServiceScript::onDestroy() {
    if (mPrimary && Instance == this) Instance = nullptr;
}

bool PromoServiceScript::IsLoading() const { return mLoad.running(); }

void PromoServiceScript::start(const core::GameScript* gameScript, const std::string& promoUrl,
                               OnLoadCallback onLoadFunc) {
    // Stored before the check for a running load, which reads OnLoadFunc only at its end and so
    // calls the newest one.
    OnLoadFunc = std::move(onLoadFunc);
    if (IsLoading()) return; // the running load reports to the new callback
    if (promoUrl.empty()) {
        common::Log::line("PROMO: no promotion server in this build; the feed is not loaded");
        return;
    }
    // Without a game script the load goes on with default settings, and the feed is then searched
    // for their portal and language.
    core::BuildSettings settings = gameScript ? gameScript->BuildSettings : core::BuildSettings{};
    mLoad = startSequence(loadCoroutine(promoUrl, std::move(settings)));
}

engine::Sequence PromoServiceScript::loadCoroutine(std::string url, core::BuildSettings settings) {
    // Our web client needs no warming up: the feed is asked for at once.
    const Limits& l = limits();
    // Made at the first load and kept for later ones, so a change of the time-out or of the
    // download sizes must come before that first load.
    if (!mFeedClient) mFeedClient = makeClient(l.feedBytes);
    if (!mPictureClient) mPictureClient = makeClient(l.pictureBytes);

    WebRequest feed = mFeedClient->fetchText(url);
    // Checked once a frame; no temporary lives across the wait.
    while (!feed.done()) co_await engine::nextFrame();
    if (!feed.succeeded()) {
        common::logf("PROMO: the feed could not be loaded: %s", printable(feed.error()).c_str());
        co_return;
    }
    // Must come before the cache is looked at: a new feed date makes readFeed() remove the cached
    // banners.
    if (!readFeed(feed.text(), settings)) co_return;

    // A cached file that does not decode leaves LoadedTexture null, so the passes below fetch that
    // banner again.
    for (GameDefinition& game : GameDefinitions)
        if (CheckTextureCache(game.GetMd5Hash())) showFromCache(game);
    // JPEG first; the PNG pass then asks only for games that still have no picture.
    co_await downloadPass(true);
    co_await downloadPass(false);

    std::vector<GameDefinition> ready;
    for (GameDefinition& game : GameDefinitions) {
        if (!game.LoadedTexture) continue;
        if (game.PictureKey.empty()) {
            // Downloaded now (or a cached file that would not decode): stored, then drawn from
            // the stored file.
            const std::string key = game.GetMd5Hash();
            // Whatever format was downloaded, the store holds PNG. showFromCache() reads it back
            // and sets PictureKey, which proves that the file can be drawn.
            if (!UpdateTextureCache(key, *game.LoadedTexture) || !showFromCache(game)) {
                common::logf("PROMO: the banner of \"%s\" cannot be stored; the game is left out",
                             printable(game.Name).c_str());
                continue;
            }
        }
        ready.push_back(std::move(game));
    }
    GameDefinitions = std::move(ready);
    common::logf("PROMO: %zu games ready", GameDefinitions.size());
    // With no game left, IsReady is not set and the callback is not called. Otherwise the flag and
    // the final list are in place before the callback runs, so it may use both.
    if (GameDefinitions.empty()) co_return;
    IsReady = true;
    if (OnLoadFunc) OnLoadFunc();
}

// The list is cleared first, so a feed that fails leaves no games of an earlier one. Games are
// looked up under promo, publishers, the portal's element and the language's element.
bool PromoServiceScript::readFeed(std::string_view text, const core::BuildSettings& settings) {
    GameDefinitions.clear();
    pugi::xml_document doc;
    if (!common::xml::parse(doc, text, "promotion feed")) {
        common::Log::line("PROMO: the feed is not well-formed XML");
        return false;
    }
    const pugi::xml_node promo = doc.child("promo");
    if (!promo) {
        common::Log::line("PROMO: the feed has no root \"promo\"");
        return false;
    }
    common::Log::line("PROMO: Node isn't null");

    if (const pugi::xml_attribute date = promo.attribute("date")) {
        engine::KeyValueStore& prefs = engine().prefs();
        // Any difference counts, not just a later date. A feed without a date leaves the cache as
        // it is.
        if (prefs.getString(DATE_KEY) != date.value()) {
            prefs.setString(DATE_KEY, date.value());
            ResetCache();
        }
    }

    // Walked element by element: the portal and language are names, never parts of a query.
    const std::string language = core::LocaleText::normalized(settings.DefaultLanguage);
    const pugi::xml_node section = promo.child("publishers").child(settings.Portal.c_str()).child(language.c_str());
    if (!section) {
        common::logf("PROMO: the feed lists no games for %s/%s", printable(settings.Portal).c_str(),
                     printable(language).c_str());
        return false;
    }
    common::Log::line("PROMO: Load games");
    const std::string ownGame = core::LocaleText::normalized(settings.GameName);
    const Limits& l = limits();
    for (const pugi::xml_node node : section.children("game")) {
        const std::string name = node.attribute("name").value();
        const std::string image = node.attribute("image").value();
        const std::string link = node.attribute("link").value();
        if (name.empty() || image.empty() || link.empty()) continue;
        // Both names are normalized before they are compared, so the running game does not
        // advertise itself.
        if (core::LocaleText::normalized(name) == ownGame) continue;
        if (!WebClient::isWebAddress(image) || !WebClient::isWebAddress(link)) {
            common::logf("PROMO: \"%s\" is left out: its addresses must be http or https", printable(name).c_str());
            continue;
        }
        // Only accepted games count. With a cap of 12, the thirteenth usable entry ends the loop,
        // while skipped entries use up no place.
        if (GameDefinitions.size() == l.maxGames) {
            common::logf("PROMO: the feed lists more than %zu games; the rest are left out", l.maxGames);
            break;
        }
        GameDefinition game;
        // An address without ".png" stays the same here, so both passes then ask for the same
        // picture.
        game.JpegUrl = replaceAll(image, ".png", ".jpg");
        game.PngUrl = image;
        game.Link = link;
        game.Name = name;
        GameDefinitions.push_back(std::move(game));
    }
    return !GameDefinitions.empty();
}

// Starts all requests before waiting for the first, so one slow banner does not hold back the
// start of the others. Results are matched by index, so GameDefinitions must not be refilled or
// reordered until the pass ends.
engine::Sequence PromoServiceScript::downloadPass(bool jpeg) {
    std::vector<std::pair<size_t, WebRequest>> requests;
    for (size_t i = 0; i < GameDefinitions.size(); ++i) {
        const GameDefinition& game = GameDefinitions[i];
        if (!game.LoadedTexture)
            requests.emplace_back(i, mPictureClient->fetchPicture(jpeg ? game.JpegUrl : game.PngUrl));
    }
    for (auto& [index, request] : requests) {
        while (!request.done()) co_await engine::nextFrame();
        GameDefinition& game = GameDefinitions[index];
        if (request.succeeded() && request.picture()) {
            game.LoadedTexture = std::make_shared<const Picture>(*request.picture());
        } else {
            common::logf("PROMO: no %s banner for \"%s\": %s", jpeg ? "JPEG" : "PNG", printable(game.Name).c_str(),
                         printable(request.error()).c_str());
        }
    }
}

// Sets the texture and the key only after the file has decoded. On failure the game is unchanged,
// which lets the caller download the banner or drop the game.
bool PromoServiceScript::showFromCache(GameDefinition& game) {
    const std::string key = game.GetMd5Hash();
    const std::string path = GetCachePath(key);
    if (path.empty()) return false;
    // The banner is read from its file, now and when it is drawn: a store just made must be on disk.
    if (common::FileWriter::shared().pending(path)) common::FileWriter::shared().drain();
    std::optional<Picture> picture = LoadTexturePng(path);
    if (!picture) return false;
    game.LoadedTexture = std::make_shared<const Picture>(std::move(*picture));
    // A name of its own with an extension: no picture of the game's content can be meant.
    game.PictureKey = "promocache/" + key + ".png";
    engine().resources().addPictureFile(game.PictureKey, path);
    return true;
}

std::optional<std::string> PromoServiceScript::LoadBytes(const std::string& path, size_t maxBytes) {
    common::DataFile::Result file = common::DataFile::read(path, maxBytes);
    if (file.status != common::DataFile::Status::Ok) return std::nullopt;
    return std::move(file.text);
}

// The byte and side limits hold for cached files as well, so a stored PNG above them counts as no
// picture.
std::optional<Picture> PromoServiceScript::LoadTexturePng(const std::string& path) {
    const std::optional<std::string> bytes = LoadBytes(path, limits().pictureBytes);
    if (!bytes) return std::nullopt;
    PictureCodec::Decoded decoded = PictureCodec::decode(
        std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), limits().pictureSide);
    return std::move(decoded.picture);
}

std::string PromoServiceScript::GetAssetCachePath() {
    return core::FileSystem::Impl().resolve(false, CACHE_FOLDER).value_or("");
}

std::string PromoServiceScript::GetCachePath(const std::string& key) {
    if (!isCacheKey(key)) return {};
    return core::FileSystem::Impl().resolve(false, cacheName(key)).value_or("");
}

// Tells only that the file is there; whether it holds a picture shows when showFromCache() decodes
// it.
bool PromoServiceScript::CheckTextureCache(const std::string& key) {
    return isCacheKey(key) && core::FileSystem::Impl().exists(false, cacheName(key));
}

bool PromoServiceScript::UpdateTextureCache(const std::string& key, const Picture& picture) {
    if (!isCacheKey(key)) return false;
    core::FileSystem& fs = core::FileSystem::Impl();
    // Needed before each store, as ResetCache() removes the whole folder.
    if (!fs.createFolder(CACHE_FOLDER)) return false;
    const std::vector<uint8_t> png = PictureCodec::encodePng(picture);
    if (png.empty()) return false;
    return fs.save(cacheName(key), std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

void PromoServiceScript::ResetCache() {
    core::FileSystem& fs = core::FileSystem::Impl();
    if (fs.exists(false, CACHE_FOLDER)) fs.removeFolder(CACHE_FOLDER);
}

} // namespace services
