#include "engine/present/WorldPainter.h"

#include "engine/core/Engine.h"
#include "engine/present/Drawable.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasPainter.h"

namespace engine {

WorldPainter::WorldPainter(render::Renderer& renderer) : mRenderer(renderer) {
    mRenderer.textures().setLocator([](std::string_view path) -> std::optional<std::string> {
        Engine* e = Engine::current();
        if (!e) return std::nullopt;
        const std::string& file = e->resources().locate(ResourceKind::Picture, path);
        return file.empty() ? std::nullopt : std::optional<std::string>(file);
    });
}

uint64_t WorldPainter::signature() const {
    FrameSignature sig;
    sig.add(mRenderer.outputWidth()), sig.add(mRenderer.outputHeight());
    if (const Camera* cam = Camera::main()) {
        const Vec3 p = cam->gameObject().position();
        sig.add(Vec2{p.x, p.y}), sig.add(cam->orthographicSize), sig.add(cam->background);
        sig.add(cam->pixelRect());
    }
    for (const Drawable* d : Drawable::inDrawingOrder()) {
        sig.add(d->creationOrder());
        d->addToSignature(sig);
    }
    sig.add(CanvasPainter(mRenderer).signature());
    return sig.value();
}

bool WorldPainter::needsPaint() const {
    if (!mHasPainted) return true;
    for (const Drawable* d : Drawable::inDrawingOrder()) {
        if (d->animating()) return true;
    }
    return signature() != mLastSignature;
}

void WorldPainter::takeAtlasFolders() {
    // A window's painter is made before its engine, so the engine's choice is read here.
    const Engine* e = Engine::current();
    if (!e || e->config().atlasFolders == mAtlasFolders) return;
    mAtlasFolders = e->config().atlasFolders;
    mRenderer.textures().setAtlasFolders(mAtlasFolders);
}

void WorldPainter::releasePictures() {
    Engine* e = Engine::current();
    if (!e) return;
    const std::vector<std::string>& released = e->resources().releasedPictures();
    if (mReleasesHandled > released.size()) mReleasesHandled = 0; // another engine's list
    for (; mReleasesHandled < released.size(); ++mReleasesHandled)
        mRenderer.textures().releaseUnder(released[mReleasesHandled]);
}

void WorldPainter::paint() {
    takeAtlasFolders();
    releasePictures();
    mLastSignature = signature();
    mHasPainted = true;
    ++mPainted;
    // A new scene's first frame: one pass that only starts reading every picture it draws, each
    // on a worker, then the frame itself, which takes them as they come: the files of a new
    // screen are decoded side by side, not one after another.
    Engine* e = Engine::current();
    if (e && e->world().activeSceneName() != mReadAheadScene) {
        mReadAheadScene = e->world().activeSceneName();
        mRenderer.setReadAhead(true);
        drawAll();
        mRenderer.setReadAhead(false);
    }
    drawAll();
}

void WorldPainter::drawAll() {
    const Camera* cam = Camera::main();
    if (!cam) {
        mRenderer.clear(render::Color::black());
        CanvasPainter(mRenderer).paint();
        return;
    }
    mRenderer.clear(toRenderColor(cam->background));
    const Rect px = cam->pixelRect();
    DrawContext ctx{mRenderer, *cam, float(mRenderer.outputHeight()),
                    cam->orthographicSize > 0 ? px.height / (2 * cam->orthographicSize) : 1.0f};
    for (Drawable* d : Drawable::inDrawingOrder()) d->draw(ctx);
    // The interface goes over the world.
    CanvasPainter(mRenderer).paint();
}

bool WorldPainter::writeScreenshot(const std::string& file, int width, int height) {
    auto renderer = render::Renderer::createOffscreen(width, height);
    if (!renderer) return false;
    WorldPainter painter(*renderer);
    painter.paint();
    return renderer->writeScreenshot(file);
}

bool WorldPainter::paintIfChanged(bool force) {
    if (!force && !needsPaint()) return false;
    paint();
    return true;
}

} // namespace engine
