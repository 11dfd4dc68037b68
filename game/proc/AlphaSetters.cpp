/*
 * Keeps one ordered list of graphic kinds, shared by the whole program, and asks them in turn,
 * stopping at the first that recognises the object's graphic.
 */
#include "game/proc/AlphaSetters.h"

namespace proc {

std::vector<AlphaSetters::Kind>& AlphaSetters::kinds() {
    static std::vector<Kind> list;
    return list;
}

void AlphaSetters::add(const std::string& kind, Setter setter, Getter getter) {
    // An empty std::function would throw when apply or alphaOf called it, so both are required.
    if (!setter || !getter) return;
    for (Kind& k : kinds()) {
        if (k.name == kind) {
            k.setter = std::move(setter);
            k.getter = std::move(getter);
            return;
        }
    }
    kinds().push_back({kind, std::move(setter), std::move(getter)});
}

bool AlphaSetters::apply(engine::GameObject& object, float alpha) {
    for (const Kind& k : kinds())
        if (k.setter(object, alpha)) return true;
    return false;
}

std::optional<float> AlphaSetters::alphaOf(const engine::GameObject& object) {
    // The test is for presence, so an alpha of 0 still counts as found.
    for (const Kind& k : kinds())
        if (const std::optional<float> a = k.getter(object)) return a;
    return std::nullopt;
}

void AlphaSetters::clear() { kinds().clear(); }

} // namespace proc
