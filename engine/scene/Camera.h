#pragma once
// An orthographic camera looking along +z. orthographicSize is half the visible height in
// world units; the width follows the aspect of its part of the screen. Screen points are
// pixels with the origin at the bottom left; their z is the distance from the camera.
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec3.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    float nearClip = 0.3f;
    float farClip = 1000;
    int depth = 0;             // cameras draw in increasing depth
    Rect viewport{0, 0, 1, 1}; // part of the screen, 0..1
    Color background{0, 0, 0, 1};
    bool isMain = true; // candidate for main()

    static void describe(ComponentFields<Camera>& f);

    // The first active, enabled camera marked main, in the order they became active.
    static Camera* main();
    static std::vector<Camera*> all();

    Rect pixelRect() const;
    float aspect() const;
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 world) const;
    // From the near plane through the screen point, along the view.
    Ray screenPointToRay(Vec2 screen) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
