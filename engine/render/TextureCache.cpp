/*
 * Turns a resource path into a texture: get() answers from mTextures, and a path not there is
 * packed with its atlas folder, handed to a worker to decode, or decoded on the spot. Whichever
 * way a single picture's file was read, textureOf() makes its texture. Workers decode, halve and
 * reorder texels, while textures are made by the calling code, mostly from endFrame(), which
 * collects finished work, lets go of what is unused and starts the next batch. Several side tables
 * are keyed by a texture's address, so forgetTexture() has to run before such a texture is
 * destroyed.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "common/Log.h"
#include "engine/platform/PictureCodec.h"
#include "engine/render/MipChain.h"
#include "engine/render/TextureAtlas.h"
#include "engine/resources/ResourceRoots.h"

namespace engine::render {
namespace {

// Pictures let go of leave their memory with the allocator, in the middle of its heap, where
// it stays resident; handed back, the figure a player sees drops by as much.
void returnFreedMemory() {
#ifdef __GLIBC__
    // The call goes through the whole heap, so both callers return early when they let go of
    // nothing. Without glibc this function does nothing.
    malloc_trim(0);
#endif
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Locator locator)
    : mRenderer(renderer), mLocator(std::move(locator)) {
    // A software rasteriser blends a picture in its output's order on SDL's fast path, and
    // converts one in any other texel by texel, every frame.
    mOrder = Texture::orderFor(renderer);
    // Argb is the sign of a software rasteriser here. With any other order mSizedCopies stays
    // null, and sizedCopy() then answers null.
    if (mOrder == Texture::PixelOrder::Argb) mSizedCopies = std::make_unique<SizedCopies>(renderer, mOrder);
    if (const std::string baked = ResourceRoots::buildDefaults().bakedDir; !baked.empty())
        mManifest.loadFile(baked + "/pictures.txt");
}

// The order of the roots counts before the extension: with roots A and B, A/x.jpg is taken even if
// B/x.png exists. The test for ".." looks at the characters alone, so a name like "a..b" is
// refused too.
std::optional<std::string> TextureCache::findIn(const std::vector<std::string>& roots, std::string_view resourcePath) {
    // Resource paths never climb out of their folder.
    if (resourcePath.empty() || resourcePath.find("..") != std::string_view::npos || resourcePath[0] == '/')
        return std::nullopt;
    for (const std::string& root : roots) {
        // The error_code form of is_regular_file answers false for a path that cannot be examined,
        // where the other form would throw, so the search goes on.
        for (const char* ext : {".png", ".jpg"}) {
            std::string file = root + "/" + std::string(resourcePath) + ext;
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

// The roots are read once and copied into the locator: a later change to them needs a new locator.
// The files themselves are looked for at every call.
TextureCache::Locator TextureCache::defaultLocator() {
    const std::vector<std::string> roots = ResourceRoots::buildDefaults().searchOrder();
    return [roots](std::string_view path) { return findIn(roots, path); };
}

std::unique_ptr<Texture> TextureCache::loadOne(std::string_view resourcePath) {
    // A picture already being read is taken from its worker, ready or not: get() on the future
    // blocks until the decode ends, which still costs less than starting a second one.
    if (const auto it = mPrefetches.find(resourcePath); it != mPrefetches.end()) {
        const std::string file = it->second.file;
        Read read = it->second.read.get();
        mPrefetches.erase(it);
        // read.decoded has been moved from by now; through the pointer textureOf() uses just the
        // coverage, the order and the bands.
        return textureOf(resourcePath, file, std::move(read.decoded), &read);
    }
    const auto file = mLocator ? mLocator(resourcePath) : std::nullopt;
    if (!file) {
        common::logf("TextureCache: no picture \"%.*s\"", int(resourcePath.size()), resourcePath.data());
        return nullptr;
    }
    // With no Read, the texels are taken as Rgba, upload() works out the coverage itself, and no
    // opaque bands are set.
    return textureOf(resourcePath, *file, platform::PictureCodec::decodeFile(*file), nullptr);
}

// Runs on a worker, so it is static and touches nothing of the cache. A failed decode comes back
// with its error text, which textureOf() logs once the result is collected.
TextureCache::Read TextureCache::readFile(const std::string& file, Texture::PixelOrder order) {
    Read read{platform::PictureCodec::decodeFile(file), {}, Texture::PixelOrder::Rgba, {}};
    if (!read.decoded.picture) return read;
    read.coverage = Texture::coverageOf(*read.decoded.picture);
    Texture::reorder(*read.decoded.picture, order);
    read.order = order;
    // Drawn at its own size, its opaque middle is copied, not blended (see OpaqueBands). Not for
    // a picture of a screen's size: it is a background, scaled or copied whole, and the first
    // frame of its scene waits for its worker.
    const platform::Picture& p = *read.decoded.picture;
    // Widened to 64 bits before multiplying, so large sides cannot overflow an int. 1024 x 1024 is
    // exactly the limit and still gets bands; 1920 x 1080 is 2073600 texels and does not.
    if (order == Texture::PixelOrder::Argb && int64_t(p.width) * p.height <= BANDS_UP_TO_TEXELS)
        read.bands = OpaqueBands::of(p);
    return read;
}

void TextureCache::prefetch(std::string_view resourcePath) {
    // An entry that is null, known missing, also ends here, so a broken reference does not start a
    // worker each time.
    if (const auto it = mTextures.find(resourcePath); it != mTextures.end()) {
        if (mForgetIn > 0 && it->second) mUsed.insert(it->second.get()); // still wanted by this scene
        return;
    }
    if (mPrefetches.contains(resourcePath)) return;
    for (const std::string& folder : mAtlasFolders)
        if (resourcePath.starts_with(folder)) return; // packed with its folder when first drawn
    const auto file = mLocator ? mLocator(resourcePath) : std::nullopt;
    if (!file) return; // get() logs it
    // The worker gets copies of the file name and the order, not the cache. A future from
    // std::async waits in its destructor, so erasing an entry whose result was not taken blocks
    // until that decode is done.
    mPrefetches.emplace(
        std::string(resourcePath),
        Prefetch{*file, std::async(std::launch::async, [f = *file, o = mOrder] { return readFile(f, o); })});
}

void TextureCache::takePrefetched() {
    for (auto it = mPrefetches.begin(); it != mPrefetches.end();) {
        // A wait of zero seconds only asks whether the result is there: a slow decode is left for
        // a later frame and does not hold this one up.
        if (it->second.read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        // Copied out first, for erasing the entry destroys the strings. A picture that failed to
        // decode is stored as null, and so counts as known missing from here on.
        const std::string path = it->first, file = it->second.file;
        Read read = it->second.read.get();
        it = mPrefetches.erase(it);
        mTextures.emplace(path, textureOf(path, file, std::move(read.decoded), &read));
    }
}

// Both ways of reading a file end here. Null means the decode or the texture failed; either is
// logged here, and callers store the null so that it is not tried again.
std::unique_ptr<Texture> TextureCache::textureOf(std::string_view resourcePath, const std::string& file,
                                                 platform::PictureCodec::Decoded decoded, const Read* read) {
    std::unique_ptr<Texture> texture;
    if (!decoded.picture) {
        common::logf("TextureCache: \"%.*s\": %s", int(resourcePath.size()), resourcePath.data(),
                     decoded.error.c_str());
        return texture;
    }
    const platform::Picture& picture = *decoded.picture;
    const int levels = MipChain::levelsBelow(picture.width, picture.height);
    // With levels on demand only the picture itself is uploaded, and the record made below lets
    // levelToDrawSlow() ask for the rest.
    texture = upload(picture, mLevelsOnDemand, read ? &read->coverage : nullptr,
                     read ? read->order : Texture::PixelOrder::Rgba);
    if (!texture->valid()) {
        common::logf("TextureCache: \"%.*s\": cannot make a texture", int(resourcePath.size()), resourcePath.data());
        texture.reset();
        return texture;
    }
    if (const auto entry = mManifest.find(resourcePath)) texture->setGameSize(entry->gameWidth(), entry->gameHeight());
    if (read) texture->setOpaqueBands(read->bands);
    if (mLevelsOnDemand && levels > 0) {
        texture->setLevelsToMake(levels);
        // The address can serve as the key because later moves shift the unique_ptr, not the
        // texture. The picture's size is kept so that the worker can tell if the file has changed
        // by the time it is read again.
        mLevelsLater[texture.get()] =
            LevelWork{std::string(resourcePath), file, texture.get(), picture.width, picture.height, levels, false, {}};
    }
    return texture;
}

// The result may be invalid but is not null: callers test valid() before they keep it. Coverage
// that is not given is worked out here, for the picture and for each level.
std::unique_ptr<Texture> TextureCache::upload(const platform::Picture& picture, bool later,
                                              const Texture::Coverage* coverage, Texture::PixelOrder given) const {
    const auto coverageOf = [](const platform::Picture& p) {
        return p.empty() ? Texture::Coverage{} : Texture::coverageOf(p);
    };
    auto texture =
        std::make_unique<Texture>(mRenderer, picture, coverage ? *coverage : coverageOf(picture), mOrder, given);
    if (!texture->valid() || later) return texture;
    platform::Picture smaller = picture;
    // Each level is halved from the one before it, not from the full picture. A failed level ends
    // the loop, since a later one would land at the wrong place in the chain.
    for (int n = MipChain::levelsBelow(picture.width, picture.height); n > 0; --n) {
        smaller = MipChain::halve(smaller); // in the order it was given
        auto level = std::make_unique<Texture>(mRenderer, smaller, coverageOf(smaller), mOrder, given);
        if (!level->valid()) break; // out of texture memory: the levels made so far still serve
        texture->addLevel(std::move(level));
    }
    return texture;
}

void TextureCache::buildAtlas(const std::string& folder) {
    // Marked before the outcome is known: a folder that cannot be packed is not decoded again at
    // each request. releaseUnder() and forgetUnused() take the mark away when packing may be tried
    // anew.
    mAtlasesTried.push_back(folder);
    std::vector<std::pair<std::string, std::string>> files; // resource path, file
    for (const std::string& path : mManifest.pathsUnder(folder))
        if (const auto file = mLocator ? mLocator(path) : std::nullopt) files.emplace_back(path, *file);
    // Decoded side by side: the first frame of a board waits for the slowest share of the
    // files, not for all of them one after another.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 8);
    // Sized in full before the workers start: each writes to elements of its own, so no lock is
    // needed, and the vector must not grow meanwhile.
    std::vector<platform::PictureCodec::Decoded> decoded(files.size());
    std::vector<std::future<void>> jobs;
    for (size_t w = 0; w < workers && w < files.size(); ++w)
        jobs.push_back(std::async(std::launch::async, [&files, &decoded, w, workers] {
            // Files are dealt out in strides. With 10 files and 4 workers, worker 0 takes 0, 4 and
            // 8, worker 1 takes 1, 5 and 9, worker 2 takes 2 and 6, and worker 3 takes 3 and 7.
            for (size_t i = w; i < files.size(); i += workers)
                decoded[i] = platform::PictureCodec::decodeFile(files[i].second);
        }));
    // The jobs hold references to files and decoded, so they must all end before either is used or
    // goes out of scope.
    for (auto& job : jobs) job.get();
    std::vector<TextureAtlas::Entry> entries;
    // A file that did not decode is left out without a message. Its path gets no entry from the
    // atlas, so with read-ahead off find() goes on to loadOne(), which reports the error.
    for (size_t i = 0; i < files.size(); ++i)
        if (decoded[i].picture) entries.push_back({files[i].first, std::move(*decoded[i].picture), files[i].second});
    std::vector<TextureAtlas::Part> parts;
    auto atlas = TextureAtlas::build(mRenderer, std::move(entries), parts);
    if (!atlas) return;
    for (TextureAtlas::Part& part : parts) {
        if (const auto entry = mManifest.find(part.path))
            part.texture->setGameSize(entry->gameWidth(), entry->gameHeight());
        mTextures[part.path] = std::move(part.texture);
    }
    // mAtlases and mAtlasOf run in parallel: index i in one belongs to index i in the other, so
    // they are always added to and erased from together.
    mAtlases.push_back(std::move(atlas));
    mAtlasOf.push_back(folder);
}

void TextureCache::releaseUnder(std::string_view folder) {
    // Every path starts with the empty string, so an empty folder would let go of the whole cache.
    if (folder.empty()) return;
    // The parts view their atlas's sheet: they go first.
    for (auto it = mTextures.lower_bound(folder); it != mTextures.end() && it->first.starts_with(folder);) {
        // A known-missing entry passes null here, which matches no record. Erasing it means that
        // the file is looked for again at the next request.
        forgetTexture(it->second.get());
        it = mTextures.erase(it);
    }
    for (size_t i = 0; i < mAtlases.size();) {
        // An exact match, unlike the prefix test above: an atlas goes only when the folder is
        // spelled as it was given to setAtlasFolders().
        if (mAtlasOf[i] == folder) {
            mAtlases.erase(mAtlases.begin() + std::ptrdiff_t(i));
            mAtlasOf.erase(mAtlasOf.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    // Without this find() would take the folder as already tried and not pack it again.
    std::erase(mAtlasesTried, std::string(folder));
}

// A texture that no atlas owns is passed over; pictures of their own go through sizedCopy()
// instead.
void TextureCache::noteDrawnSize(const Texture& part, float width, float height, uint32_t tint) {
    for (const auto& atlas : mAtlases)
        if (atlas->owns(part)) return atlas->noteDrawnSize(part, width, height, tint);
}

// Reached when the level is not made yet or the picture has lost its largest size. A request moves
// its LevelWork out of its map into mLevelsWanted, so drawing the same picture again next frame
// does not ask twice.
int TextureCache::levelToDrawSlow(const Texture& texture, int level, float shrink) {
    if (texture.reduced() && shrink < 1.0f) {
        // Drawn larger than what is kept: the picture is read whole again (drawn from what there
        // is meanwhile).
        if (const auto it = mReduced.find(&texture); it != mReduced.end()) {
            LevelWork work = std::move(it->second);
            mReduced.erase(it);
            work.whole = true;
            mLevelsWanted.push_back(std::move(work));
        }
    }
    if (level <= texture.madeLevels()) return level;
    if (const auto it = mLevelsLater.find(&texture); it != mLevelsLater.end()) {
        mLevelsWanted.push_back(std::move(it->second));
        mLevelsLater.erase(it);
    }
    // The smallest level there is so far: with level 2 wanted and none made, the answer is 0, the
    // picture itself.
    return texture.madeLevels();
}

// Collects a finished batch without waiting, then starts the next one. Only one batch runs at a
// time; requests made meanwhile gather in mLevelsWanted and go together.
void TextureCache::takeLevels() {
    if (mMakingLevels.valid() && mMakingLevels.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        for (LevelWork& work : mMakingLevels.get()) {
            const auto it = mTextures.find(work.path);
            // The picture may have been let go or put anew meanwhile: its levels then go too.
            if (it == mTextures.end() || it->second.get() != work.texture || work.made.empty()) continue;
            Texture& texture = *it->second;
            size_t first = 0;
            if (work.whole) {
                // The worker has already put the texels in mOrder, so the given order and the
                // texture's order are the same here.
                Texture whole(mRenderer, work.made.front(), Texture::coverageOf(work.made.front()), mOrder, mOrder);
                if (!whole.valid()) continue;
                const float gw = texture.gameWidth(), gh = texture.gameHeight();
                // Moved into the existing object, not put in its place: pointers handed out and
                // tables keyed by this address stay good. The game size is read beforehand because
                // the assignment overwrites it.
                texture = std::move(whole);
                texture.setGameSize(gw, gh);
                // Keeps reduceUndersized() from dropping the full size again; a picture whose
                // drawn size goes up and down would otherwise be read from its file over and over.
                mKeptWhole.insert(&texture);
                first = 1;
            }
            for (size_t i = first; i < work.made.size(); ++i) {
                auto made = std::make_unique<Texture>(mRenderer, work.made[i], Texture::coverageOf(work.made[i]),
                                                      mOrder, mOrder);
                if (!made->valid()) break;
                texture.addLevel(std::move(made));
            }
            texture.setLevelsToMake(0);
        }
    }
    if (mMakingLevels.valid() || mLevelsWanted.empty()) return;
    // The files are read again and halved on a worker; only the upload is the drawing thread's.
    mMakingLevels = std::async(std::launch::async, [wanted = std::move(mLevelsWanted), order = mOrder]() mutable {
        // The worker owns the list it was given, so the cache may change freely while this runs.
        for (LevelWork& work : wanted) {
            auto decoded = platform::PictureCodec::decodeFile(work.file);
            if (!decoded.picture || decoded.picture->width != work.width || decoded.picture->height != work.height) {
                common::logf("TextureCache: no smaller copies of \"%s\": %s", work.path.c_str(),
                             decoded.picture ? "its file changed" : decoded.error.c_str());
                // The entry stays in the list with nothing in made, which takeLevels() skips: the
                // texture goes on as it is.
                continue;
            }
            platform::Picture smaller = std::move(*decoded.picture);
            // This shifts the list by one: for 2 levels, made holds full, half, quarter when whole
            // is set, else half, quarter. takeLevels() starts its level loop at 1 or 0 to match.
            if (work.whole) work.made.push_back(smaller);
            for (int n = 0; n < work.levels; ++n) {
                smaller = MipChain::halve(smaller);
                work.made.push_back(smaller);
            }
            for (platform::Picture& made : work.made) Texture::reorder(made, order);
        }
        return std::move(wanted);
    });
    // A moved-from vector is valid but its contents are unspecified; clearing it makes sure that
    // no request is left to be started twice.
    mLevelsWanted.clear();
}

// Goes by what was drawn since the last look and drops at most one size per picture: even one
// drawn only from level 3 loses just its largest, and reduced() then rules out another round.
void TextureCache::reduceUndersized() {
    size_t reduced = 0;
    for (auto& [path, texture] : mTextures) {
        Texture* t = texture.get();
        if (!t) continue;
        const int finest = t->finestLevelDrawn();
        // Done before the tests, so that skipped pictures also start a new period and an old
        // drawing does not count for ever.
        t->forgetLevelsDrawn();
        // A picture not drawn at all gives no evidence and is left to forgetUnused(). One put at
        // run time has no file to come back from, and an atlas part is a view of a shared sheet.
        if (finest == Texture::NOT_DRAWN || finest < 1 || t->madeLevels() < 1 ||
            t->levelCount() > t->madeLevels() + 1 || t->reduced() || mKeptWhole.contains(t) || mPut.contains(t) ||
            std::any_of(mAtlases.begin(), mAtlases.end(), [t](const auto& a) { return a->owns(*t); }))
            continue;
        const auto file = mLocator ? mLocator(path) : std::nullopt;
        // Without a file to read again, the full size would be lost for good, so it is kept.
        if (!file) continue;
        // Filled in before dropLargest(): the worker compares this width and height with the
        // file's, so they must be those of the full picture.
        LevelWork whole{path, *file, t, t->width(), t->height(), t->madeLevels(), true, {}};
        t->dropLargest();
        mReduced[t] = std::move(whole);
        ++reduced;
    }
    if (reduced == 0) return;
    common::logf("TextureCache: %zu pictures drawn only smaller keep their smaller sizes alone", reduced);
    returnFreedMemory();
}

// Must run while the texture still exists or just before it goes: a new texture may get the same
// address and would inherit what is recorded under it. A batch already on the worker is out of
// reach here; takeLevels() checks its entries when they return.
void TextureCache::forgetTexture(const Texture* texture) {
    mLevelsLater.erase(texture);
    mReduced.erase(texture);
    mKeptWhole.erase(texture);
    mUsed.erase(texture);
    mPut.erase(texture);
    // Levels asked for and not started yet have nothing to go to.
    std::erase_if(mLevelsWanted, [texture](const LevelWork& w) { return w.texture == texture; });
}

// Works in two passes: first whole atlases, as a sheet is kept if even one of its parts was used,
// then the pictures of their own.
void TextureCache::forgetUnused() {
    size_t forgotten = 0;
    // A folder's atlas goes when none of its pictures was drawn; it is packed again when one is.
    for (size_t i = 0; i < mAtlases.size();) {
        const TextureAtlas& atlas = *mAtlases[i];
        if (std::any_of(mUsed.begin(), mUsed.end(), [&](const Texture* t) { return atlas.owns(*t); })) {
            ++i;
            continue;
        }
        // The parts view their atlas's sheet: they go first.
        for (auto it = mTextures.begin(); it != mTextures.end();) {
            const bool part = it->second && atlas.owns(*it->second);
            if (part) forgetTexture(it->second.get()), ++forgotten;
            it = part ? mTextures.erase(it) : std::next(it);
        }
        // mAtlasOf[i] is needed here, so the folder's mark goes before the two lists are erased
        // from.
        std::erase(mAtlasesTried, mAtlasOf[i]);
        mAtlases.erase(mAtlases.begin() + std::ptrdiff_t(i));
        mAtlasOf.erase(mAtlasOf.begin() + std::ptrdiff_t(i));
    }
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        // Known-missing entries stay: a broken reference is still logged once.
        const Texture* t = it->second.get();
        const bool inAtlas =
            t && std::any_of(mAtlases.begin(), mAtlases.end(), [t](const auto& a) { return a->owns(*t); });
        // Parts of an atlas that was kept stay even if they were not drawn themselves, and
        // pictures put at run time stay because nothing could load them again.
        if (!t || inAtlas || mUsed.contains(t) || mPut.contains(t)) {
            ++it;
            continue;
        }
        forgetTexture(t);
        it = mTextures.erase(it);
        ++forgotten;
    }
    // The countdown has reached 0, so get() records nothing more until sceneChanged() starts the
    // next one.
    mUsed.clear();
    if (forgotten == 0) return;
    common::logf("TextureCache: let go of %zu pictures the new scene does not draw", forgotten);
    returnFreedMemory();
}

void TextureCache::endFrame() {
    takePrefetched();
    // sceneChanged() sets 30, so the thirtieth endFrame() after it brings the count to 0 and
    // forgets once; at 0 the first test keeps it from running again.
    if (mForgetIn > 0 && --mForgetIn == 0) forgetUnused();
    if (mLevelsOnDemand) {
        takeLevels();
        if (--mReduceIn <= 0) {
            mReduceIn = REDUCE_AFTER_FRAMES;
            reduceUndersized();
        }
    }
    // SDL counts milliseconds and the settling counts seconds: 2500 ticks are 2.5.
    const double now = mClock ? mClock() : double(SDL_GetTicks64()) / 1000.0;
    if (mSizedCopies)
        mSizedCopies->endFrame(now, mTextures, [this](const std::string& path) -> std::optional<std::string> {
            const auto it = mTextures.find(path);
            if (it == mTextures.end() || mPut.contains(it->second.get())) return std::nullopt; // no file
            return mLocator ? mLocator(path) : std::nullopt;
        });
    if (mAtlases.empty()) return;
    const auto partOf = [this](const std::string& path) -> Texture* {
        const auto it = mTextures.find(path);
        // Looked up anew by path each time, so a part that has been removed since gives null and
        // not a dead pointer.
        return it == mTextures.end() ? nullptr : it->second.get();
    };
    for (const auto& atlas : mAtlases) atlas->endFrame(now, partOf);
}

// Finished work is collected only in endFrame(), so a caller that stopped drawing frames would
// leave it waiting. The countdowns for forgetting and reducing do not ask for frames.
bool TextureCache::wantsRepaint() const {
    if (mMakingLevels.valid() || !mLevelsWanted.empty() || !mPrefetches.empty()) return true;
    if (mSizedCopies && mSizedCopies->settling()) return true;
    return std::any_of(mAtlases.begin(), mAtlases.end(), [](const auto& a) { return a->settling(); });
}

const Texture* TextureCache::get(std::string_view resourcePath) {
    const Texture* found = find(resourcePath);
    // Uses are recorded only while a scene's countdown runs, which keeps the usual request to a
    // single lookup.
    if (mForgetIn > 0 && found) mUsed.insert(found);
    return found;
}

const Texture* TextureCache::find(std::string_view resourcePath) {
    if (const auto it = mTextures.find(resourcePath); it != mTextures.end()) return it->second.get();
    for (const std::string& folder : mAtlasFolders) {
        if (!resourcePath.starts_with(folder) ||
            std::find(mAtlasesTried.begin(), mAtlasesTried.end(), folder) != mAtlasesTried.end())
            continue;
        buildAtlas(folder);
        // The folder may have been packed without this picture, or not at all; the search then
        // goes on to the next folder and after that to the picture's own file.
        if (const auto it = mTextures.find(resourcePath); it != mTextures.end()) return it->second.get();
    }
    if (mReadAhead) {
        prefetch(resourcePath);
        // Null here means "not yet" and is not stored as missing: once takePrefetched() has the
        // picture, the same request finds it.
        return nullptr;
    }
    std::unique_ptr<Texture> texture = loadOne(resourcePath);
    const Texture* result = texture.get();
    // A null texture is stored as well; that entry is what makes a missing picture cost one search
    // and one log line.
    mTextures.emplace(std::string(resourcePath), std::move(texture));
    return result;
}

// Replaces whatever the key held, so a pointer handed out for it before is dead afterwards. The
// new texture is made first: if that fails, the old entry stays as it was.
const Texture* TextureCache::put(const std::string& key, const platform::Picture& picture, float bakeScale) {
    auto texture = upload(picture);
    if (!texture->valid()) return nullptr;
    // Gives the width in game pixels: a picture 300 wide with a bakeScale of 1.5 is set to 200. A
    // scale of 0 or less leaves the game size unset.
    if (bakeScale > 0) texture->setGameSize(picture.width / bakeScale, 0);
    const Texture* result = texture.get();
    if (const auto old = mTextures.find(key); old != mTextures.end()) forgetTexture(old->second.get());
    mPut.insert(result);
    mTextures[key] = std::move(texture);
    return result;
}

// An unknown key is ignored. Removing a known-missing entry makes the next get() search for its
// file again.
void TextureCache::remove(std::string_view key) {
    if (const auto it = mTextures.find(key); it != mTextures.end()) {
        forgetTexture(it->second.get());
        mTextures.erase(it);
    }
}

} // namespace engine::render
