#pragma once
// What the advertising side reports about the game being played: the game root answers it.
#include <cstdint>
#include <string>

namespace services {

class PlayContext {
public:
    virtual ~PlayContext() = default;
    virtual std::string currentLevelName() const = 0;
    virtual int32_t currentLayoutIndex() const = 0;
    virtual bool isHardMode() const = 0;
};

} // namespace services
