#pragma once
// The opacity a graphic was made with, kept on its object the first time a panel fade meets it
// (a window's panel when it is instantiated): fades multiply it and never read it back from
// the graphic, whose alpha they overwrite. Not registered, so copies of a live object take
// their own.
#include "engine/scene/Component.h"

namespace proc {

class AuthoredAlpha : public engine::Component {
public:
    explicit AuthoredAlpha(float alpha) : Alpha(alpha) {}
    float Alpha;
};

} // namespace proc
