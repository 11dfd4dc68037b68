#pragma once
// The one music player of the run, on the object "music": plays a named group of tracks as an
// endless playlist, fades looped tracks out at their end, fades the music down before scene
// changes and back up when a group is chosen, and falls silent while the application is
// paused or has lost focus. The first player lives for the whole run; the copy every later
// scene carries removes itself.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/SequenceHandle.h"

namespace core {
class GameScript;
}

namespace audio {

class MusicScript : public engine::Component {
public:
    struct Track {
        std::string Name;                               // resource path
        std::shared_ptr<engine::audio::SoundClip> Clip; // null: missing, plays as silence
    };

    // A music player exists.
    static inline bool sInitialized = false;

    engine::Ref<core::GameScript> GameScript;
    engine::audio::AudioOutput Output;
    std::map<std::string, std::vector<Track>, std::less<>> Tracks;
    std::string CurrentGroup;
    int CurrentTrack = -1;
    float LoopedFade = 1.0f;
    bool Paused = false;
    bool Muffling = false;
    engine::SequenceHandle MuffleDownCoroutine;
    engine::SequenceHandle PlayNextCoroutine;

    // The group's tracks in playlist order, by group name.
    static const std::vector<std::pair<std::string, std::vector<std::string>>>& groups();

    // customTrack "" plays from a random track; muffleUp fades in over 1 s.
    void selectGroup(const std::string& group, const std::string& customTrack = "", bool muffleUp = false);
    void playNext();
    void muffleDown();
    void updateVolume(float muffle);
    // The volume the output gets for a fade factor.
    float volumeFor(float muffle) const;
    // How long the track now playing lasts before the next one (0 for a track that loops for ever).
    float TrackDuration() const { return mTrackDuration; }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;

private:
    engine::Sequence playNextCoroutine(float duration, bool loopedTrack);
    engine::Sequence muffleDownCoroutine();
    engine::Sequence muffleUpCoroutine();

    bool mPrimary = false;
    float mTrackDuration = 0;
};

} // namespace audio
