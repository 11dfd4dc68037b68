/*
 * Holds the process-wide store pointer, without a lock and without owning it.
 */
#include "common/FileStore.h"

namespace common {
namespace {
FileStore* gActive = nullptr;
}

FileStore* FileStore::active() { return gActive; }
void FileStore::setActive(FileStore* store) { gActive = store; }

} // namespace common
