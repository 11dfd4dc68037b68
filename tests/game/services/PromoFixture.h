#pragma once
// The promotion service headless on desktop, against a feed server of the test's own on the
// loopback: the first scene "init" starts the root and the service, then a bare menu-like
// screen (a canvas and the window affector) takes over. The feed address comes from the build
// setting "promoserver", as in a build that has one. A recording stands in for the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "FeedServer.h"
#include "engine/headless/Harness.h"
#include "engine/platform/PictureCodec.h"
#include "engine/platform/SystemBrowser.h"
#include "game/app/GameComponents.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameScript.h"
#include "game/services/Advertisement.h"
#include "game/services/Analytics.h"
#include "game/services/PromoServiceScript.h"

namespace servicestest {

struct FeedGame {
    std::string name, image, link;
};

// A feed document; an empty date leaves the attribute out.
inline std::string feedXml(const std::string& date, const std::vector<FeedGame>& games,
                           const std::string& portal = "direct", const std::string& language = "en") {
    std::ostringstream o;
    o << "<?xml version=\"1.0\"?>\n<promo" << (date.empty() ? "" : " date=\"" + date + "\"") << "><publishers><"
      << portal << "><" << language << ">";
    for (const FeedGame& g : games)
        o << "<game name=\"" << g.name << "\" image=\"" << g.image << "\" link=\"" << g.link << "\"/>";
    o << "</" << language << "></" << portal << "></publishers></promo>\n";
    return o.str();
}

inline std::string pngOf(const engine::platform::Picture& picture) {
    const std::vector<uint8_t> bytes = engine::platform::PictureCodec::encodePng(picture);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string png(uint32_t rrggbbaa, int width = 64, int height = 32) {
    return pngOf(engine::platform::Picture::filled(width, height, rrggbbaa));
}

// The start of a PNG whose header announces width x height, with a correct header checksum.
inline std::string pngHeaderOnly(uint32_t width, uint32_t height) {
    const auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char((v >> 16) & 255), char((v >> 8) & 255), char(v & 255)};
    };
    const auto crc32 = [](const std::string& data) {
        uint32_t c = 0xffffffffu;
        for (unsigned char b : data) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    const std::string ihdr = "IHDR" + be32(width) + be32(height) + std::string{8, 6, 0, 0, 0};
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc32(ihdr)) + std::string(4096, '\x11');
}

// Stands in for xdg-open: records the arguments it was started with.
class BrowserRecorder {
public:
    BrowserRecorder() {
        mDir = std::filesystem::temp_directory_path() / ("promo-browser-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mDir);
        const std::filesystem::path script = mDir / "open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"" << (mDir / "seen.tmp").string()
                              << "\" && mv \"" << (mDir / "seen.tmp").string() << "\" \"" << (mDir / "seen").string()
                              << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        engine::platform::SystemBrowser::setLauncher(script.string());
    }
    ~BrowserRecorder() {
        engine::platform::SystemBrowser::setLauncher("xdg-open");
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
    }
    // "argument count|first argument" of the launch, or "" when none came (bounded wait: the
    // launcher runs on its own).
    std::string seen() const {
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(mDir / "seen");
            std::string line;
            if (in && std::getline(in, line)) return line;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

private:
    std::filesystem::path mDir;
};

class PromoTest : public ::testing::Test {
protected:
    FeedServer server;
    std::unique_ptr<engine::Harness> h;
    core::GameScript* game = nullptr;
    services::PromoServiceScript* promo = nullptr;
    int readyCalls = 0;
    engine::DeviceKind deviceKind = engine::DeviceKind::Desktop; // a derived fixture may change it

    void SetUp() override {
        services::PromoServiceScript::limits() = {};
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        engine::HarnessConfig c;
        c.roots.overrideDir = TEST_FIXTURE_DIR "/game/services";
        c.registerComponents = game::registerComponents;
        c.device = deviceKind;
        h = std::make_unique<engine::Harness>(c);
        ASSERT_TRUE(h->loadScene("init"));
        h->runFrames(1); // the root's start-up; the first scene hands over at the end of the frame
        ASSERT_TRUE(h->loadScene("moregames_host"));
        h->runFrames(1);
        game = core::GameScript::find();
        promo = services::PromoServiceScript::Instance;
        ASSERT_NE(game, nullptr);
        ASSERT_NE(promo, nullptr);
    }
    void TearDown() override {
        h.reset();
        audio::SoundManager::releaseClips();
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        services::PromoServiceScript::limits() = {};
    }

    // The feed at the server's "/promo2.xml", through the build setting, to its end.
    void load() {
        serve();
        promo->start(game, game->BuildSettings.PromoUrl(), [this] { ++readyCalls; });
        finish();
    }
    // The routes are set: the server answers, and the build's setting names it.
    void serve() {
        if (!mServing) server.start();
        mServing = true;
        game->BuildSettings.PromoServer = server.url("");
    }
    // Frames until the load has ended. The downloads run in real time beside the frames, so
    // each frame gives them a moment; the bound is only a guard against a load that never ends.
    void finish() {
        ASSERT_TRUE(h->runUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return !promo->IsLoading();
            },
            600));
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& g : promo->GameDefinitions) out.push_back(g.Name);
        return out;
    }
    // The files of the picture cache, by name.
    std::vector<std::string> cacheFiles() const {
        std::vector<std::string> out;
        std::error_code ec;
        const std::filesystem::path dir = std::filesystem::path(h->dataDir()) / ".promocache";
        for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
             it.increment(ec))
            out.push_back(it->path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // The colour of a game's cached banner; 0 without one.
    static uint32_t cachedColour(const std::string& key) {
        const auto picture =
            services::PromoServiceScript::LoadTexturePng(services::PromoServiceScript::GetCachePath(key));
        return picture ? picture->pixel(0, 0) : 0;
    }
    const services::PromoServiceScript::GameDefinition* gameNamed(const std::string& name) const {
        for (const auto& g : promo->GameDefinitions)
            if (g.Name == name) return &g;
        return nullptr;
    }

private:
    bool mServing = false;
};

} // namespace servicestest
