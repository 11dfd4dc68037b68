#pragma once
// Makes the instrument a score voice names.
#include <memory>
#include <string>

#include "tools/synth/Instrument.h"
#include "tools/synth/Params.h"

namespace synth {

class InstrumentFactory {
public:
    // nullptr when the name is not an instrument of ours.
    static std::unique_ptr<Instrument> make(const std::string& name, const Params& params);
};

} // namespace synth
