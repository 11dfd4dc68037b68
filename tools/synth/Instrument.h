#pragma once
// A sound source that turns one note into mono samples starting at the note's onset. The
// samples run on past the note's length for as long as the instrument rings.
#include <vector>

#include "common/Random.h"
#include "tools/synth/Note.h"

namespace synth {

class Instrument {
public:
    virtual ~Instrument() = default;
    virtual std::vector<float> render(const Note& note, common::Random& rng) const = 0;
};

} // namespace synth
