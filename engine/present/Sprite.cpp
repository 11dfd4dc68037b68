#include "engine/present/Sprite.h"

#include <fstream>
#include <map>
#include <vector>

#include "common/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/PictureCodec.h"
#include "engine/render/PictureManifest.h"

namespace engine {
namespace {

// The bake's manifest of one build tree, read once: sizes of baked pictures are known without
// opening them.
const render::PictureManifest& manifestOf(const std::string& bakedDir) {
    static std::map<std::string, render::PictureManifest> manifests;
    auto [it, added] = manifests.try_emplace(bakedDir);
    if (added && !bakedDir.empty()) it->second.loadFile(bakedDir + "/pictures.txt");
    return it->second;
}

Vec2 fileSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> head(64 * 1024);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    const auto size = platform::PictureCodec::readSize(head);
    return size ? Vec2{float(size->width), float(size->height)} : Vec2{};
}

} // namespace

Vec2 Sprite::pictureSize(std::string_view picture) {
    Engine* e = Engine::current();
    if (!e) return {};
    Resources& res = e->resources();
    const std::string& file = res.locate(ResourceKind::Picture, picture);
    if (file.empty()) return {};
    // By file, not by resource path: another set of folders (a test's) may hold another picture
    // under the same path.
    static std::map<std::string, Vec2, std::less<>> known;
    if (const auto it = known.find(file); it != known.end()) return it->second;
    const auto entry = manifestOf(res.roots().bakedDir).find(picture);
    // An override of a baked picture may have any pixel size; the manifest keeps its game size.
    const Vec2 size = entry ? Vec2{entry->gameWidth(), entry->gameHeight()} : fileSize(file);
    known.emplace(file, size);
    return size;
}

Sprite Sprite::load(std::string_view picture) {
    Sprite s;
    const Vec2 size = pictureSize(picture);
    if (size.x <= 0 || size.y <= 0) {
        if (Engine* e = Engine::current()) e->resources().reportMissing(ResourceKind::Picture, picture);
        return s;
    }
    s.picture = std::string(picture);
    s.rect = {0, 0, size.x, size.y};
    return s;
}

Vec2 Sprite::boundsSize() const {
    if (pixelsPerUnit <= 0) return {};
    return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

Rect Sprite::localBounds() const {
    const Vec2 s = boundsSize();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

} // namespace engine
