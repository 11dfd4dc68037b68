#pragma once
// How the animations read and change the opacity of an object's graphic (an interface image, a
// text, a sprite) without knowing the graphic kinds: each kind registers a setter that answers
// whether the object carries such a graphic, and a getter that answers its alpha (none without
// one). Kinds are tried in the order added (images before texts, as a panel's fade expects) and
// the first that applies wins. Red, green and blue stay. A kind is registered under a name;
// registering it again replaces it in its place.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace proc {

class AlphaSetters {
public:
    using Setter = std::function<bool(engine::GameObject& object, float alpha)>;
    using Getter = std::function<std::optional<float>(const engine::GameObject& object)>;

    static void add(const std::string& kind, Setter setter, Getter getter);
    // False when no setter knows a graphic on the object.
    static bool apply(engine::GameObject& object, float alpha);
    // The alpha of the object's graphic; none when no kind knows one on it.
    static std::optional<float> alphaOf(const engine::GameObject& object);
    static void clear();

private:
    struct Kind {
        std::string name;
        Setter setter;
        Getter getter;
    };
    static std::vector<Kind>& kinds();
};

} // namespace proc
