/*
 * Reads the outline options from text and replaces the inherited polygon paths with the outline of
 * the sprite found on the same object.
 */
#include "engine/present/SpriteOutlineCollider.h"

#include "engine/present/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SpriteOutlineCollider::describe(ComponentFields<SpriteOutlineCollider>& f) {
    describeBase(f);
    f.custom(
        "alphaThreshold",
        [](SpriteOutlineCollider& c, std::string_view t, const FieldContext&) {
            return readFloat(t, c.options.alphaThreshold);
        },
        [](SpriteOutlineCollider& to, const SpriteOutlineCollider& from, const CloneMap&) {
            // This copies the whole options struct, which is why the copiers of maxCells and
            // tolerance are empty.
            to.options = from.options;
        });
    f.custom(
        "maxCells",
        [](SpriteOutlineCollider& c, std::string_view t, const FieldContext&) {
            return readInt(t, c.options.maxCells) && c.options.maxCells > 0;
        },
        [](SpriteOutlineCollider&, const SpriteOutlineCollider&, const CloneMap&) {});
    f.custom(
        "tolerance",
        [](SpriteOutlineCollider& c, std::string_view t, const FieldContext&) {
            return readFloat(t, c.options.tolerance);
        },
        [](SpriteOutlineCollider&, const SpriteOutlineCollider&, const CloneMap&) {});
}

// Uses the SpriteRenderer's current sprite and options, so call it again after changing either. It
// also returns false when the fit yields no polygon.
bool SpriteOutlineCollider::refit() {
    const auto* sprite = gameObject().getComponent<SpriteRenderer>();
    if (!sprite || sprite->sprite.empty()) {
        // Clearing the paths keeps an earlier sprite's shape from staying behind.
        paths.clear();
        return false;
    }
    paths = SpriteOutline::fit(sprite->sprite, options);
    return !paths.empty();
}

} // namespace engine
