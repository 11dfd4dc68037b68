#pragma once
// Fuzz targets run millions of inputs: the log goes on being kept, but not echoed to stderr,
// where it would drown libFuzzer's own report.
#include "common/Log.h"

namespace fuzzing {

inline void quietLog() {
    static const bool quiet = [] {
        common::Log::setStderr(false);
        return true;
    }();
    (void)quiet;
}

} // namespace fuzzing
