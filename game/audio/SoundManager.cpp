/*
 * Turns an effect name into a clip and hands it to a newly instantiated prefab object, whose
 * script does the playing. Two caches share one store: clips is keyed by effect name and checked
 * first, while the library behind loadClip is keyed by full path. Both need a current engine.
 */
#include "game/audio/SoundManager.h"

#include "common/Log.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Engine.h"
#include "game/audio/SimpleSoundScript.h"

namespace audio {
namespace {

struct Store {
    std::unique_ptr<engine::audio::SoundLibrary> library;
    std::vector<std::string> roots; // of the engine the library was made for
    std::map<std::string, std::shared_ptr<engine::audio::SoundClip>, std::less<>> clips;
};

Store& store() {
    static Store s;
    return s;
}

} // namespace

std::shared_ptr<engine::audio::SoundClip> SoundManager::loadClip(std::string_view path) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    Store& s = store();
    std::vector<std::string> roots = e->resources().roots().searchOrder();
    // The library is bound to the folders it was built with, so a changed list or order of roots
    // replaces it.
    if (!s.library || roots != s.roots) {
        s.library = std::make_unique<engine::audio::SoundLibrary>(roots);
        s.roots = std::move(roots);
    }
    return s.library->get(path);
}

const std::map<std::string, std::shared_ptr<engine::audio::SoundClip>, std::less<>>& SoundManager::Clips() {
    return store().clips;
}

// Clips are shared, so one still held by a music track or a sound script outlives this call. The
// next loadClip builds a new library.
void SoundManager::releaseClips() {
    Store& s = store();
    s.clips.clear();
    s.library.reset();
    s.roots.clear();
}

bool SoundManager::playSound(const std::string& sound) { return playSoundCustomVolume(sound, Volume); }

bool SoundManager::playSoundCustomVolume(const std::string& sound, float volume) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return false;
    Store& s = store();
    std::shared_ptr<engine::audio::SoundClip> clip;
    if (const auto it = s.clips.find(sound); it != s.clips.end()) {
        clip = it->second;
    } else {
        clip = loadClip("sfx/" + sound);
        // A failure isn't entered in clips, so the next request for this name asks loadClip again.
        if (!clip) return false;
        s.clips.emplace(sound, clip);
    }
    engine::GameObject* o = e->world().instantiate(SIMPLESOUNDPREF);
    SimpleSoundScript* script = o ? o->getComponent<SimpleSoundScript>() : nullptr;
    if (!script) {
        common::logf("SoundManager: %s has no SimpleSoundScript; \"%s\" is not played", SIMPLESOUNDPREF, sound.c_str());
        if (o) e->world().destroy(*o);
        return false;
    }
    // Nothing plays yet: the script's start() reads both fields.
    script->Clip = std::move(clip);
    script->Volume = volume;
    return true;
}

} // namespace audio
