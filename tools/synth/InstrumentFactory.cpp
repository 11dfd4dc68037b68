/*
 * Creates the instrument for a name and passes it the parameters, so callers deal only with the
 * Instrument interface.
 */
#include "tools/synth/InstrumentFactory.h"

#include "tools/synth/Bass.h"
#include "tools/synth/FeltPiano.h"
#include "tools/synth/Flute.h"
#include "tools/synth/Kit.h"
#include "tools/synth/Modal.h"
#include "tools/synth/Pad.h"
#include "tools/synth/Pluck.h"
#include "tools/synth/Pop.h"
#include "tools/synth/Singer.h"
#include "tools/synth/Sparkle.h"
#include "tools/synth/Whoosh.h"

namespace synth {

// Names must match exactly, including case. The caller owns the new object, and must check for
// null, which is the answer to an unknown name.
std::unique_ptr<Instrument> InstrumentFactory::make(const std::string& name, const Params& params) {
    if (name == "pluck") return std::make_unique<Pluck>(params);
    if (name == "piano") return std::make_unique<FeltPiano>(params);
    if (name == "pad") return std::make_unique<Pad>(params);
    if (name == "bass") return std::make_unique<Bass>(params);
    if (name == "flute") return std::make_unique<Flute>(params);
    if (name == "kit") return std::make_unique<Kit>(params);
    if (name == "pop") return std::make_unique<Pop>(params);
    if (name == "sparkle") return std::make_unique<Sparkle>(params);
    if (name == "whoosh") return std::make_unique<Whoosh>(params);
    if (name == "singer") return std::make_unique<Singer>(params);
    // These five names share one class, which is given the name as well as the parameters. A new
    // name for it must be added to this condition, or it falls through to null.
    if (name == "marimba" || name == "bell" || name == "celesta" || name == "kalimba" || name == "wood")
        return std::make_unique<Modal>(name, params);
    return nullptr;
}

} // namespace synth
