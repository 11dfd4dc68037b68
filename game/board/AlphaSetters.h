#pragma once
// How the animations change the opacity of an object's graphic (an interface image, a text, a
// sprite) without knowing the graphic kinds: each kind registers a setter that answers whether
// the object carries such a graphic. Setters are tried in the order added (images before
// texts, as a panel's fade expects) and the first that applies wins. Red, green and blue stay.
// A kind is registered under a name; registering it again replaces it in its place.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"

namespace proc {

class AlphaSetters {
public:
    using Setter = std::function<bool(engine::GameObject& object, float alpha)>;

    static void add(const std::string& kind, Setter setter);
    // False when no setter knows a graphic on the object.
    static bool apply(engine::GameObject& object, float alpha);
    static void clear();

private:
    static std::vector<std::pair<std::string, Setter>>& setters();
};

} // namespace proc
