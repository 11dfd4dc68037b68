#include "game/audio/MusicScript.h"

#include <algorithm>
#include <cctype>

#include "common/Log.h"
#include "common/Random.h"
#include "engine/core/Engine.h"
#include "engine/scene/Waits.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameScript.h"

namespace audio {
namespace {

const std::vector<std::string> kPlaylist = {"sfx/QV_Afternoon Tea - FULL_Loop", "sfx/QV_Happiness - FULL_Loop",
                                            "sfx/QV_Starry Night - FULL_Loop", "sfx/QV_Summer Love - FULL_Loop",
                                            "sfx/QV_Sweetheart - FULL_Loop"};

bool isLooped(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("loop") != std::string::npos;
}

} // namespace

const std::vector<std::pair<std::string, std::vector<std::string>>>& MusicScript::groups() {
    static const std::vector<std::pair<std::string, std::vector<std::string>>> g = {
        {"menu", kPlaylist},
        {"game", kPlaylist},
        {"positive", {"sfx/01_Intro_01_loop"}},
        {"sadness", {"sfx/01_Intro_03_loop"}},
    };
    return g;
}

void MusicScript::awake() {
    if (sInitialized) {
        common::Log::line("MusicScript: the music player already runs; this scene's copy removes itself");
        world().destroy(gameObject());
    }
}

void MusicScript::start() {
    if (sInitialized) return;
    sInitialized = true;
    mPrimary = true;
    GameScript = engine::Ref<core::GameScript>(core::GameScript::find());
    Output.setLoop(false);
    updateVolume(1);
    for (const auto& [group, names] : groups()) {
        std::vector<Track>& tracks = Tracks[group];
        for (const std::string& name : names) tracks.push_back({name, SoundManager::loadClip(name)});
    }
    world().keepAlive(gameObject());
}

void MusicScript::onDestroy() {
    Output.stop();
    if (mPrimary) sInitialized = false;
}

float MusicScript::volumeFor(float muffle) const {
    if (Paused) return 0.0f;
    const core::GameScript* game = GameScript.get();
    if (!game) game = core::GameScript::find(); // a root that started after this player
    const int32_t music = game ? game->ProfileMgr.getInt("music") : core::ProfileMgr::defaultValue("music").value_or(0);
    return static_cast<float>(music) / 100.0f * muffle * LoopedFade;
}

void MusicScript::updateVolume(float muffle) { Output.setVolume(volumeFor(muffle)); }

void MusicScript::selectGroup(const std::string& group, const std::string& customTrack, bool muffleUp) {
    if (MuffleDownCoroutine) stopSequence(MuffleDownCoroutine);
    MuffleDownCoroutine = {};
    if (group == CurrentGroup && !Muffling) return; // the playlist goes on
    Muffling = false;
    const auto it = Tracks.find(group);
    if (it == Tracks.end()) return;
    CurrentGroup = group;
    CurrentTrack = -1;
    const std::vector<Track>& tracks = it->second;
    const auto custom = customTrack.empty() ? tracks.end()
                                            : std::find_if(tracks.begin(), tracks.end(),
                                                           [&](const Track& t) { return t.Name == customTrack; });
    if (custom != tracks.end()) {
        CurrentTrack = static_cast<int>(custom - tracks.begin()) - 1; // so that it plays first
    } else if (tracks.size() > 1) {
        CurrentTrack = common::Random::global().range(0, static_cast<int32_t>(tracks.size()));
    }
    playNext();
    if (muffleUp) startSequence(muffleUpCoroutine());
}

void MusicScript::playNext() {
    if (PlayNextCoroutine) stopSequence(PlayNextCoroutine);
    PlayNextCoroutine = {};
    if (Muffling) return; // the output keeps its clip at the faded volume
    Output.stop();
    mTrackDuration = 0;
    const auto it = Tracks.find(CurrentGroup);
    if (CurrentGroup.empty() || it == Tracks.end() || it->second.empty()) return;
    const std::vector<Track>& tracks = it->second;
    CurrentTrack = (CurrentTrack + 1) % static_cast<int>(tracks.size());
    const Track& track = tracks[static_cast<size_t>(CurrentTrack)];
    const bool looped = isLooped(track.Name);
    Output.setClip(track.Clip);
    Output.setLoop(looped);
    Output.play();
    // A new track starts at full strength whatever the last one's end fade had reached: a
    // one-track group that loops for ever starts no timer that would lift it again.
    LoopedFade = 1.0f;
    updateVolume(1);
    if (looped && tracks.size() == 1) return; // loops for ever
    float duration = static_cast<float>(track.Clip ? track.Clip->lengthSeconds() : 0.0);
    if (looped) duration *= common::Random::global().range(1.0f, 3.0f);
    mTrackDuration = duration;
    PlayNextCoroutine = startSequence(playNextCoroutine(duration, looped));
}

engine::Sequence MusicScript::playNextCoroutine(float duration, bool loopedTrack) {
    if (Muffling) co_return;
    LoopedFade = 1.0f;
    updateVolume(1);
    const double begin = time().time();
    const float fadeStart = duration - 5.0f;
    // Until the fade (or the end of a track that does not fade) nothing changes: one timed
    // wait, so a still screen can sleep through it. A missing or empty track still takes a
    // frame, so a group of missing tracks cannot start one timer inside the other without end.
    const float quiet = loopedTrack ? fadeStart : duration;
    if (quiet > 0)
        co_await engine::waitSeconds(quiet);
    else
        co_await engine::nextFrame();
    for (;;) {
        const float t = static_cast<float>(time().time() - begin);
        if (t >= duration) {
            // playNext stops the running timer; this one is ending, so it lets go of it first.
            PlayNextCoroutine = {};
            playNext();
            co_return;
        }
        if (loopedTrack && t > fadeStart) {
            LoopedFade = 1.0f - std::min(1.0f, (t - fadeStart) / 5.0f);
            if (!Muffling) updateVolume(1);
        }
        co_await engine::nextFrame();
    }
}

void MusicScript::muffleDown() {
    if (PlayNextCoroutine) stopSequence(PlayNextCoroutine);
    PlayNextCoroutine = {};
    // A fade-down under way goes on: a second one would take its handle, and the first could
    // then no longer be stopped when the next group is chosen.
    if (MuffleDownCoroutine) return;
    MuffleDownCoroutine = startSequence(muffleDownCoroutine());
}

engine::Sequence MusicScript::muffleDownCoroutine() {
    if (Muffling) co_return;
    Muffling = true;
    float m = 1.0f;
    for (;;) {
        m = std::max(0.0f, m - 1.5f * time().deltaTime());
        updateVolume(m);
        if (m <= 0.0f) break;
        co_await engine::nextFrame();
    }
    MuffleDownCoroutine = {};
}

engine::Sequence MusicScript::muffleUpCoroutine() {
    if (Muffling) co_return;
    float m = 0.0f;
    updateVolume(m);
    while (m < 1.0f) {
        co_await engine::nextFrame();
        // A fade-down that began meanwhile wins: the music must not come back under it.
        if (Muffling) co_return;
        m = std::min(1.0f, m + time().deltaTime());
        updateVolume(m);
    }
}

void MusicScript::onApplicationPause(bool paused) {
    Paused = paused;
    if (!Muffling) updateVolume(1);
}

void MusicScript::onApplicationFocus(bool focused) {
    Paused = !focused;
    if (!Muffling) updateVolume(1);
}

} // namespace audio
