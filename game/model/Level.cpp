/*
 * Turns level XML into boards and back, and keeps the index of the current board. Loading narrows
 * step by step: a resource name becomes text, the text a parsed document, and its root element is
 * walked layout by layout and tile by tile. Each layout is appended to the level first and then
 * filled in place, so a refusal at any depth returns false up the chain and the level is cleared
 * rather than left half read. Saving walks the same structure but writes only the layer and
 * position of a tile, so ids and dealt faces do not survive a save.
 */
#include "game/model/Level.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/FileStore.h"
#include "common/Log.h"
#include "common/TextResources.h"
#include "common/Xml.h"

namespace model {
namespace {

// The largest tile position that still fits, itself allowed: a tile at MaxX covers the last column
// of the grid and none beyond it.
constexpr int32_t MaxX = Layer::GridSize.x - Tile::Size.x;
constexpr int32_t MaxY = Layer::GridSize.y - Tile::Size.y;

// The casts to unsigned char matter: std::tolower is undefined for the negative values a plain
// char can hold.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads one level document, logging the first problem as "<source>: <where>: <problem>".
class LevelReader {
public:
    // Only a view is kept, so the source text must outlive the reader.
    explicit LevelReader(std::string_view source) : mSource(source) {}

    // The source need not end in a null character, hence the printed length. mWhere brings its own
    // trailing ": ", or is empty for problems of the level element itself.
    void fail(const std::string& problem) {
        common::logf("%.*s: %s%s", static_cast<int>(mSource.size()), mSource.data(), mWhere.c_str(), problem.c_str());
    }

    // A number attribute; nullopt (and logged) when it is not a number, or, when required,
    // absent. present tells the caller whether an optional attribute was there.
    std::optional<int32_t> number(const pugi::xml_node& node, const char* name, bool required,
                                  bool* present = nullptr) {
        const pugi::xml_attribute a = node.attribute(name);
        if (present) *present = bool(a);
        if (!a) {
            if (required) fail(std::string("missing \"") + name + "\"");
            return std::nullopt;
        }
        auto v = common::xml::toInt(a.value());
        if (!v) fail(std::string("\"") + name + "\" is not a number: \"" + a.value() + "\"");
        return v;
    }

    // May leave the layout partly filled when it answers false; the caller has to discard it. A
    // missing text attribute reads as an empty string.
    bool readLayout(const pugi::xml_node& node, Layout& layout, int layoutNumber) {
        mWhere = "layout " + std::to_string(layoutNumber) + ": ";
        layout.DialogBefore = node.attribute("dialog_before").value();
        layout.DialogAfter = node.attribute("dialog_after").value();
        layout.Ispy = node.attribute("ispy").value();
        layout.IspyGameMode = Layout::str2mode(node.attribute("ispymode").value());
        // An absent flag keeps the layout's default, while one that is present but empty is
        // refused like any other bad word.
        if (const pugi::xml_attribute t = node.attribute("transparentispy")) {
            if (equalsNoCase(t.value(), "true")) {
                layout.TransparentIspy = true;
            } else if (equalsNoCase(t.value(), "false")) {
                layout.TransparentIspy = false;
            } else {
                fail(std::string("\"transparentispy\" is neither true nor false: \"") + t.value() + "\"");
                return false;
            }
        }
        if (!readColor(node, layout)) return false;

        int tileNumber = 0;
        // A new layout already has one empty layer, so the counts start with a single zero and
        // stay parallel to layout.Layers.
        mTilesInLayer.assign(1, 0);
        for (const pugi::xml_node t : node.children("tile")) {
            mWhere = "layout " + std::to_string(layoutNumber) + ", tile " + std::to_string(++tileNumber) + ": ";
            if (!readTile(t, layout)) return false;
        }
        return true;
    }

    bool readColor(const pugi::xml_node& node, Layout& layout) {
        float c[3] = {1.0f, 1.0f, 1.0f};
        int present = 0;
        const char* names[3] = {"colorr", "colorg", "colorb"};
        for (int i = 0; i < 3; ++i) {
            bool there = false;
            const auto v = number(node, names[i], false, &there);
            // Absence must be tested before the value, because number answers nullopt both for a
            // missing attribute and for a malformed one. A bad component is refused even when the
            // other two are missing.
            if (!there) continue;
            if (!v) return false;
            if (*v < 0 || *v > 255) {
                fail(std::string("\"") + names[i] + "\" lies outside 0..255: " + std::to_string(*v));
                return false;
            }
            c[i] = static_cast<float>(*v) / 255.0f;
            ++present;
        }
        // Only a full colour counts; anything less leaves the scene untinted.
        layout.Color = present == 3 ? Rgba{c[0], c[1], c[2], 1.0f} : Rgba{};
        return true;
    }

    // Every check runs before addTile, so a refused tile never reaches the layout.
    bool readTile(const pugi::xml_node& node, Layout& layout) {
        const auto layer = number(node, "layer", true);
        if (!layer) return false;
        const auto x = number(node, "x", true);
        if (!x) return false;
        const auto y = number(node, "y", true);
        if (!y) return false;
        if (*layer < 0) {
            fail("negative layer " + std::to_string(*layer));
            return false;
        }
        if (*x < 0 || *x > MaxX || *y < 0 || *y > MaxY) {
            fail("position (" + std::to_string(*x) + ", " + std::to_string(*y) + ") lies outside the grid");
            return false;
        }
        // A number above the open layers lands in one new, empty layer, which nothing can overlap.
        const auto target = std::min(static_cast<size_t>(*layer), layout.Layers.size());
        // target mirrors the way addTile picks a layer. With layers 0 to 2 open, a tile for layer
        // 7 gets target 3 and opens that layer. With all 16 open, layer 15 still takes tiles but
        // 16 or 40 gives target 16 and is refused.
        if (target == layout.Layers.size() && target >= static_cast<size_t>(Layout::MAXLAYERS)) {
            fail("a layer above the " + std::to_string(Layout::MAXLAYERS) + " a board can hold");
            return false;
        }
        // A layer about to be opened has no count yet, so the size test must come before the
        // lookup.
        if (target < mTilesInLayer.size() && mTilesInLayer[target] >= Layer::MAXTILES) {
            fail("layer " + std::to_string(target) + " already holds the " + std::to_string(Layer::MAXTILES) +
                 " tiles a layer can hold");
            return false;
        }
        if (target < layout.Layers.size() && layout.Layers[target].castByRect({*x, *y, Tile::Size.x, Tile::Size.y})) {
            fail("overlaps another tile of layer " + std::to_string(*layer));
            return false;
        }
        // The number goes in as read; addTile brings it down to the same layer as target, which
        // the count below relies on.
        layout.addTile(*layer, {*x, *y});
        if (target >= mTilesInLayer.size()) mTilesInLayer.resize(target + 1, 0);
        ++mTilesInLayer[target];
        return true;
    }

    void setWhere(std::string where) { mWhere = std::move(where); }

private:
    std::string_view mSource;
    std::string mWhere;
    std::vector<int32_t> mTilesInLayer; // of the layout being read
};

// Fractions are dropped, not rounded: 0.5 becomes 127.5001 and is written as "127". Values outside
// the range are clamped first, so 1.2 gives "255".
std::string colorText(float c) {
    // Cut toward zero; the small lift keeps every n/255 read from a file at n.
    double v = static_cast<double>(c) * 255.0 + 1e-4;
    v = v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v);
    return std::to_string(static_cast<int32_t>(v));
}

} // namespace

Level::Level() { addLayout(); }

// The index may come straight from a file, so it is checked on each call. The layout stays owned
// by the level.
Layout* Level::currentLayout() const {
    if (CurrentLayoutIndex < 0 || static_cast<size_t>(CurrentLayoutIndex) >= Layouts.size()) return nullptr;
    return Layouts[static_cast<size_t>(CurrentLayoutIndex)].get();
}

void Level::clear() {
    Layouts.clear();
    CurrentLayoutIndex = -1;
    BackGround.clear();
    LevelName.clear();
}

// The reference stays valid while more layouts are added, since the vector moves only the owning
// pointers.
Layout& Level::addLayout() {
    Layouts.push_back(std::make_unique<Layout>());
    CurrentLayoutIndex = static_cast<int32_t>(Layouts.size()) - 1;
    return *Layouts.back();
}

// The index is left alone unless it now points past the end, so the following board becomes
// current. Of three boards, removing index 0 keeps 0, and removing index 2 gives 1.
void Level::removeCurrentLayout() {
    if (currentLayout()) Layouts.erase(Layouts.begin() + CurrentLayoutIndex);
    if (Layouts.empty()) addLayout();
    const auto last = static_cast<int32_t>(Layouts.size()) - 1;
    if (CurrentLayoutIndex > last) CurrentLayoutIndex = last;
}

bool Level::loadFromFile(const std::string& levelName) {
    const std::string path = "levelmobile/" + levelName;
    const std::optional<std::string> text = common::TextResources::load(path);
    if (!text) {
        clear();
        common::logf("%s: level resource missing", path.c_str());
        return false;
    }
    const bool ok = loadFromXmlData(*text, path);
    // Must follow the load, which clears both names and then sets them from the "background"
    // attribute. They are set even when the document was refused.
    BackGround = levelName;
    LevelName = levelName;
    return ok;
}

bool Level::loadFromXmlData(std::string_view text, std::string_view source) {
    clear();
    pugi::xml_document doc;
    if (!common::xml::parse(doc, text, source)) return false;
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "level") {
        common::logf("%.*s: no root element \"level\"", static_cast<int>(source.size()), source.data());
        return false;
    }
    return loadFromXmlData(root, source);
}

// Does not clear first: the new layouts go after those already held, such as the empty one a new
// Level starts with. The text overload clears before it calls this.
bool Level::loadFromXmlData(const pugi::xml_node& levelNode, std::string_view source) {
    LevelReader reader(source);
    int layoutNumber = 0;
    for (const pugi::xml_node node : levelNode.children("layout")) {
        // layoutNumber counts the layouts already read from this element, so sixteen pass and the
        // seventeenth is refused.
        if (layoutNumber == MAXLAYOUTS) {
            reader.setWhere("layout " + std::to_string(layoutNumber + 1) + ": ");
            reader.fail("more than the " + std::to_string(MAXLAYOUTS) + " layouts a level can hold");
            clear();
            return false;
        }
        if (!reader.readLayout(node, addLayout(), ++layoutNumber)) {
            clear();
            return false;
        }
    }
    CutScene = levelNode.attribute("cutscene").value();
    BackGround = levelNode.attribute("background").value();
    LevelName = BackGround;

    reader.setWhere("");
    bool present = false;
    const auto index = reader.number(levelNode, "currentlayout", false, &present);
    if (present && !index) {
        clear();
        return false;
    }
    // addLayout has left the index on the last board, so without the attribute it goes back to 0.
    // A given index is not checked against the number of layouts; with three boards, 5 is kept and
    // currentLayout answers null.
    CurrentLayoutIndex = present ? *index : (Layouts.empty() ? -1 : 0);
    if (Layouts.empty()) common::logf("%.*s: no \"layout\" element", static_cast<int>(source.size()), source.data());
    return CurrentLayoutIndex != -1;
}

void Level::saveToXml(pugi::xml_node& levelElement) const {
    namespace xml = common::xml;
    xml::setAttr(levelElement, "currentlayout", int64_t{CurrentLayoutIndex});
    xml::setAttr(levelElement, "background", BackGround);
    xml::setAttr(levelElement, "cutscene", CutScene);
    for (const auto& layout : Layouts) {
        pugi::xml_node node = levelElement.append_child("layout");
        xml::setAttr(node, "dialog_before", layout->DialogBefore);
        xml::setAttr(node, "dialog_after", layout->DialogAfter);
        xml::setAttr(node, "ispy", layout->Ispy);
        // The scene's settings are written only when there is a scene; without one they return to
        // their defaults on the next read.
        if (!layout->Ispy.empty()) {
            xml::setAttr(node, "ispymode", Layout::mode2str(layout->IspyGameMode));
            xml::setAttr(node, "transparentispy", layout->TransparentIspy ? "true" : "false");
            xml::setAttr(node, "colorr", colorText(layout->Color.r));
            xml::setAttr(node, "colorg", colorText(layout->Color.g));
            xml::setAttr(node, "colorb", colorText(layout->Color.b));
        }
        // Tiles are read back in this order, which keeps the drawing order. Lower layers need to
        // come first: a tile for layer 2 read while only layer 0 is open would land in layer 1.
        for (const auto& tile : layout->Tiles) {
            pugi::xml_node t = node.append_child("tile");
            xml::setAttr(t, "layer", int64_t{tile->Layer});
            xml::setAttr(t, "x", int64_t{tile->Position.x});
            xml::setAttr(t, "y", int64_t{tile->Position.y});
        }
    }
}

bool Level::saveToFile(const std::string& filename) const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("level");
    saveToXml(root);
    // Without an active store nothing is written and the answer is false; otherwise the answer is
    // the store's own.
    common::FileStore* store = common::FileStore::active();
    if (!store) {
        common::logf("Level: no file store to save \"%s\"", filename.c_str());
        return false;
    }
    return store->saveFile(filename, common::xml::toText(doc));
}

} // namespace model
