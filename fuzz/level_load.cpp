// Feeds any text to the level reader (and to the campaign, dialog and hidden-object readers).
// Besides crashes it checks what must hold for every level that loads: written back and read
// again it gives the same text, and a recorded clearing order of any of its boards clears it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/TextResources.h"
#include "common/Xml.h"
#include "fuzz/support/QuietLog.h"
#include "game/model/DialogMgr.h"
#include "game/model/GamePlay.h"
#include "game/model/IspyData.h"
#include "game/model/Level.h"

namespace {

std::string textOf(const model::Level& level) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("level");
    level.saveToXml(root);
    return common::xml::toText(doc);
}

void playOut(model::Layout& layout) {
    if (!layout.calcFaceIds(true) || !layout.Walkthrough) return;
    const auto pairs = *layout.Walkthrough;
    for (const auto& pair : pairs) {
        layout.updateTouchableTiles();
        model::Tile* a = layout.getTile(pair.TileId1);
        model::Tile* b = layout.getTile(pair.TileId2);
        if (!a || !b || a == b || !a->Touchable || !b->Touchable || a->FaceId != b->FaceId) std::abort();
        layout.removeTile(*a);
        layout.removeTile(*b);
    }
    if (layout.Tiles.size() > 1) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    // A fresh run each time, so the id counter cannot run out over millions of inputs.
    model::Layout::TileIdCounter = 1024;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    model::Level level;
    if (level.loadFromXmlData(text, "fuzz")) {
        const std::string written = textOf(level);
        model::Level back;
        if (!back.loadFromXmlData(written, "fuzz-back") || textOf(back) != written) std::abort();
        for (auto& layout : level.Layouts) {
            layout->sortTiles();
            playOut(*layout);
        }
    }

    common::MemoryTextResources texts;
    texts.set("gameplaymobile", std::string(text));
    texts.set("dialog", std::string(text));
    common::TextResources::setActive(&texts);
    model::GamePlay campaign;
    campaign.load();
    model::DialogMgr dialogs;
    dialogs.load();
    common::TextResources::setActive(nullptr);

    pugi::xml_document doc;
    if (common::xml::parse(doc, text, "fuzz")) {
        model::IspyData ispy;
        ispy.loadFromXml(doc.document_element());
    }
    return 0;
}
