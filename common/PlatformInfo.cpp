/*
 * Keeps a pointer to the installed instance, which must outlive its use, and a constant fallback.
 */
#include "common/PlatformInfo.h"

namespace common {
namespace {
const PlatformInfo gFixed;
const PlatformInfo* gActive = nullptr;
} // namespace

const PlatformInfo& PlatformInfo::active() { return gActive ? *gActive : gFixed; }
void PlatformInfo::setActive(const PlatformInfo* info) { gActive = info; }

} // namespace common
