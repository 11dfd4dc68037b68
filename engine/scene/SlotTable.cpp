#include "engine/scene/SlotTable.h"

namespace engine {

uint32_t nextGeneration() {
    static uint32_t counter = 0;
    if (++counter == 0) ++counter; // zero means "no object"
    return counter;
}

} // namespace engine
