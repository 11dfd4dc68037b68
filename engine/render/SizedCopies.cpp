#include "engine/render/SizedCopies.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "common/Log.h"
#include "engine/platform/PictureCodec.h"
#include "engine/render/Resampler.h"

namespace engine::render {

const Texture* SizedCopies::copyOf(const Texture& picture, float width, float height) {
    const long w = std::lround(width), h = std::lround(height);
    if (w < 1 || h < 1 || int64_t(w) * h > MAX_TEXELS) return nullptr;
    Entry& e = mEntries[&picture];
    // Another picture at an old one's address, or the picture read anew (its levels came, it
    // let go of its largest size): what was made for the old one does not show this one.
    if (e.serial != picture.serial()) {
        e = Entry{};
        e.serial = picture.serial();
    }
    for (Drawn& d : e.drawn) {
        if (d.times > 0 && (d.width != w || d.height != h)) continue;
        d = Drawn{int(w), int(h), d.times + 1};
        break;
    }
    if (!e.copy || e.copy->width() != w || e.copy->height() != h) return nullptr;
    e.copyDrawn = true;
    return e.copy.get();
}

void SizedCopies::takeMade() {
    if (!mMaking.valid() || mMaking.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    size_t made = 0;
    for (Job& job : mMaking.get()) {
        const auto it = mEntries.find(job.picture);
        // Let go of, or drawn at another size meanwhile: the copy has nothing to go to.
        if (it == mEntries.end() || it->second.serial != job.serial || !it->second.making) continue;
        Entry& e = it->second;
        e.making = false;
        if (e.width != job.width || e.height != job.height) continue;
        auto copy =
            job.made.empty() ? nullptr : std::make_unique<Texture>(mRenderer, job.made, job.coverage, mOrder, mOrder);
        if (!copy || !copy->valid()) {
            // Drawn scaled as before; not tried again at this size.
            common::logf("SizedCopies: no copy of \"%s\" at %d x %d: %s", job.path.c_str(), job.width, job.height,
                         job.error.empty() ? "cannot make a texture" : job.error.c_str());
            e.failed = true;
            continue;
        }
        copy->setOpaqueBands(std::move(job.bands));
        e.copy = std::move(copy);
        e.unused = 0;
        ++made;
    }
    if (made > 0) common::logf("SizedCopies: %zu pictures made at the sizes they are drawn at", made);
}

void SizedCopies::step(const Texture* picture, Entry& e, const std::string& path, double now, const FileOf& fileOf) {
    const Drawn* most = nullptr;
    for (const Drawn& d : e.drawn)
        if (d.times > 0 && (!most || d.times > most->times)) most = &d;
    const bool copyDrawn = e.copyDrawn;
    const Drawn drawn = most ? *most : Drawn{};
    std::fill(std::begin(e.drawn), std::end(e.drawn), Drawn{});
    e.copyDrawn = false;
    if (e.copy) e.unused = copyDrawn ? 0 : e.unused + 1;
    if (e.copy && e.unused >= KEEP_FRAMES) e.copy.reset(); // drawn at another size, or not at all
    if (drawn.times == 0) {
        ++e.idle;
        return;
    }
    e.idle = 0;
    if (e.copy && e.copy->width() == drawn.width && e.copy->height() == drawn.height) return;
    if (e.making) return; // one at a time; a size that changed meanwhile settles afresh after it
    if (drawn.width != e.width || drawn.height != e.height) {
        e.width = drawn.width, e.height = drawn.height;
        e.frames = 1;
        e.since = now;
        e.failed = false;
        mWaiting = true;
        return;
    }
    if (e.failed) return;
    ++e.frames;
    mWaiting = true;
    if (e.frames < SETTLE_FRAMES || now - e.since < SETTLE_SECONDS) return;
    const auto file = fileOf(path);
    if (!file) {
        e.failed = true; // made at run time: nothing to make a copy from
        return;
    }
    e.making = true;
    mQueued.push_back(Job{picture, e.serial, path, *file, e.width, e.height, {}, {}, {}, {}});
}

void SizedCopies::endFrame(double now, const Textures& textures, const FileOf& fileOf) {
    takeMade();
    mWaiting = false;
    ++mFrame;
    if (mEntries.empty()) return;
    for (const auto& [path, texture] : textures) {
        if (!texture) continue;
        const auto it = mEntries.find(texture.get());
        if (it == mEntries.end() || it->second.serial != texture->serial()) continue;
        it->second.seen = mFrame;
        step(texture.get(), it->second, path, now, fileOf);
    }
    // What the cache no longer holds (or never did: a text page) is only forgotten.
    std::erase_if(mEntries, [this](const auto& item) {
        const Entry& e = item.second;
        return e.seen != mFrame || (e.idle >= KEEP_FRAMES && !e.copy);
    });
    if (mMaking.valid() || mQueued.empty()) return;
    // Read again and made smaller on a worker; only the upload is the drawing thread's.
    mMaking = std::async(std::launch::async, [jobs = std::move(mQueued), order = mOrder]() mutable {
        for (Job& job : jobs) {
            auto decoded = platform::PictureCodec::decodeFile(job.file);
            if (!decoded.picture) {
                job.error = decoded.error;
                continue;
            }
            if (decoded.picture->width < job.width || decoded.picture->height < job.height) {
                job.error = "drawn larger than its picture";
                continue;
            }
            job.made = Resampler::shrink(std::move(*decoded.picture), job.width, job.height);
            job.coverage = Texture::coverageOf(job.made);
            job.bands = OpaqueBands::of(job.made);
            Texture::reorder(job.made, order);
        }
        return std::move(jobs);
    });
    mQueued.clear();
}

void SizedCopies::clear() {
    if (mMaking.valid()) mMaking.get();
    mQueued.clear();
    mEntries.clear();
    mWaiting = false;
}

size_t SizedCopies::count() const {
    return size_t(
        std::count_if(mEntries.begin(), mEntries.end(), [](const auto& item) { return bool(item.second.copy); }));
}

} // namespace engine::render
