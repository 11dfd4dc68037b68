/*
 * Keeps one ordered list of setters, created on first use, so registration works even during
 * static initialization.
 */
#include "game/board/AlphaSetters.h"

namespace proc {

std::vector<std::pair<std::string, AlphaSetters::Setter>>& AlphaSetters::setters() {
    static std::vector<std::pair<std::string, Setter>> list;
    return list;
}

void AlphaSetters::add(const std::string& kind, Setter setter) {
    // An empty function stored here would throw when apply() calls it.
    if (!setter) return;
    for (auto& [name, s] : setters()) {
        if (name == kind) {
            s = std::move(setter);
            return;
        }
    }
    setters().emplace_back(kind, std::move(setter));
}

bool AlphaSetters::apply(engine::GameObject& object, float alpha) {
    for (const auto& [name, s] : setters())
        if (s(object, alpha)) return true;
    return false;
}

void AlphaSetters::clear() { setters().clear(); }

} // namespace proc
