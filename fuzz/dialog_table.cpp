// Feeds any bytes to the dialog table reader as the resource "dialog"; every dialog it keeps
// has speeches. (A dialog named "" may be kept: no layout can name it, "" is no dialog there.)
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/TextResources.h"
#include "fuzz/support/QuietLog.h"
#include "game/model/DialogMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    common::MemoryTextResources texts;
    texts.set("dialog", std::string(reinterpret_cast<const char*>(data), size));
    common::TextResources::setActive(&texts);
    model::DialogMgr dialogs;
    dialogs.load();
    for (const auto& entry : dialogs.Dialogs)
        if (entry.second.Speeches.empty()) std::abort();
    common::TextResources::setActive(nullptr);
    return 0;
}
