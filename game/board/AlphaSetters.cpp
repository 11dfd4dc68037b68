#include "game/board/AlphaSetters.h"

namespace proc {

std::vector<AlphaSetters::Setter>& AlphaSetters::setters() {
    static std::vector<Setter> list;
    return list;
}

void AlphaSetters::add(Setter setter) {
    if (setter) setters().push_back(std::move(setter));
}

bool AlphaSetters::apply(engine::GameObject& object, float alpha) {
    for (const Setter& s : setters())
        if (s(object, alpha)) return true;
    return false;
}

void AlphaSetters::clear() { setters().clear(); }

} // namespace proc
