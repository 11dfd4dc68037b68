/*
 * Draws a triangle mesh by moving its vertices through the object's transform and then the camera
 * into output pixels, tinted by its own colour times the material's. The texture is chosen in one
 * place, used for both drawing and the signature, so a changed picture also changes the signature.
 */
#include "engine/present/MeshRenderer.h"

#include "common/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void MeshRenderer::describe(ComponentFields<MeshRenderer>& f) {
    describeBase(f);
    f.field("vertices", &MeshRenderer::vertices);
    f.field("uv", &MeshRenderer::uv);
    f.field("triangles", &MeshRenderer::triangles);
    f.field("texture", &MeshRenderer::texture);
    f.field("color", &MeshRenderer::color);
    f.custom(
        "material",
        [](MeshRenderer& r, std::string_view text, const FieldContext&) {
            // Empty text clears the material and succeeds; a named material that fails to load
            // leaves null and reports failure.
            r.material = text.empty() ? nullptr : Material::load(text);
            return text.empty() || r.material != nullptr;
        },
        [](MeshRenderer& to, const MeshRenderer& from, const CloneMap&) { to.material = from.material; });
}

bool MeshRenderer::valid() const {
    if (triangles.size() % 3 != 0) return false;
    for (const int i : triangles) {
        // With 4 vertices, indices 0 to 3 pass, while -1 or 4 makes the whole mesh invalid.
        if (i < 0 || size_t(i) >= vertices.size()) return false;
    }
    return true;
}

const std::string& MeshRenderer::activeTexture() const {
    static const std::string none;
    if (!texture.empty()) return texture;
    return material ? material->mainTexture : none;
}

void MeshRenderer::draw(DrawContext& ctx) {
    if (triangles.empty()) return;
    if (!valid()) {
        // A broken mesh would read past its vertices; it is simply not drawn.
        return;
    }
    const Affine m = gameObject().localToWorld();
    Color tint = color;
    if (material) {
        const Color& mc = material->color;
        tint = {tint.r * mc.r, tint.g * mc.g, tint.b * mc.b, tint.a * mc.a};
    }
    const render::Color c = toRenderColor(tint);
    // The buffer is a member so that its memory is reused from one draw to the next.
    mScratch.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec2 p = ctx.toOutput(m.apply(vertices[i]));
        const Vec2 t = i < uv.size() ? uv[i] : Vec2{};
        // Mesh v runs up from the bottom edge and the renderer's runs down, hence the flip: uv (0,
        // 0) becomes (0, 1).
        mScratch[i] = {p.x, p.y, t.x, 1.0f - t.y, c};
    }
    ctx.renderer.drawMesh(ctx.texture(activeTexture()), mScratch, triangles);
}

void MeshRenderer::addToSignature(FrameSignature& sig) const {
    sig.add(gameObject().localToWorld());
    // These arrays are digested as raw bytes, so their element types must stay plain values
    // without padding or pointers.
    sig.add(vertices.data(), vertices.size() * sizeof(Vec3));
    sig.add(uv.data(), uv.size() * sizeof(Vec2));
    sig.add(triangles.data(), triangles.size() * sizeof(int));
    sig.add(activeTexture()), sig.add(color), sig.add(sortingOrder);
    if (material) sig.add(material->color);
}

} // namespace engine
