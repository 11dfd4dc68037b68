#pragma once
// Textured triangles in the object's space (the frame ring around the hidden-object field).
// uv runs 0..1 from the texture's bottom-left corner; the texture is the material's main
// texture unless `texture` names another.
//
//   <component type="MeshRenderer" vertices="-1 -1; 1 -1; -1 1; 1 1" uv="0 0; 1 0; 0 1; 1 1"
//              triangles="0; 1; 2; 2; 1; 3" material="material/ispy_out" sortingOrder="5"/>
#include <memory>
#include <string>
#include <vector>

#include "engine/present/Drawable.h"
#include "engine/present/Material.h"

namespace engine {

class MeshRenderer : public Drawable {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;       // one per vertex; missing ones are (0, 0)
    std::vector<int> triangles; // three vertex indices per triangle
    std::string texture;        // overrides the material's main texture
    Color color;
    std::shared_ptr<Material> material;

    static void describe(ComponentFields<MeshRenderer>& f);

    // Whether every index names a vertex and the count is a multiple of three.
    bool valid() const;
    const std::string& activeTexture() const;

    void draw(DrawContext& ctx) override;
    void addToSignature(FrameSignature& sig) const override;

private:
    std::vector<render::MeshVertex> mScratch;
};

} // namespace engine
