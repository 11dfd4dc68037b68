/*
 * Builds the dialog table from an XML resource in one pass. load() fetches the text, parses it and
 * walks the children of the root; problemOf() judges an entry's attributes before the dialog is
 * built, and its answer becomes the reason in the log line. A bad entry costs only itself, whereas
 * a missing resource, a failed parse or a missing root ends the load with Dialogs empty.
 */
#include "game/model/DialogMgr.h"

#include "common/Log.h"
#include "common/TextResources.h"
#include "common/Xml.h"

namespace model {
namespace {

constexpr const char* Resource = "dialog";

// The reason a dialog element cannot be used, or "" when it can.
std::string problemOf(const pugi::xml_node& node) {
    // Only presence is tested, so sound="" passes and gives a dialog without a sound.
    for (const char* required : {"name", "character", "sound"})
        if (!node.attribute(required)) return std::string("missing \"") + required + "\"";
    int speech = 0;
    for (const pugi::xml_node s : node.children("speech")) {
        ++speech;
        if (!s.attribute("str")) return "speech " + std::to_string(speech) + " missing \"str\"";
    }
    return {};
}

} // namespace

bool DialogMgr::load() {
    Dialogs.clear();
    const auto text = common::TextResources::load(Resource);
    if (!text) {
        common::logf("%s: dialog resource missing", Resource);
        return false;
    }
    pugi::xml_document doc;
    if (!common::xml::parse(doc, *text, Resource)) return false;
    const pugi::xml_node root = doc.child("dialogs");
    if (!root) {
        common::logf("%s: no root element \"dialogs\"", Resource);
        return false;
    }
    int entry = 0;
    for (const pugi::xml_node node : root.children("dialog")) {
        ++entry;
        const std::string name = node.attribute("name").value();
        if (const std::string problem = problemOf(node); !problem.empty()) {
            common::logf("%s: dialog %d (\"%s\"): %s, skipped", Resource, entry, name.c_str(), problem.c_str());
            continue;
        }
        Dialog dialog{node.attribute("character").value(), node.attribute("sound").value(), {}};
        for (const pugi::xml_node s : node.children("speech")) dialog.Speeches.emplace_back(s.attribute("str").value());
        // Left out without a log line, and ahead of the name test, so a dialog with no speeches
        // does not claim its name and a later one can still use it.
        if (dialog.Speeches.empty()) continue;
        if (Dialogs.contains(name)) {
            common::logf("%s: dialog %d: the name \"%s\" is taken, skipped", Resource, entry, name.c_str());
            continue;
        }
        Dialogs.emplace(name, std::move(dialog));
    }
    return true;
}

} // namespace model
