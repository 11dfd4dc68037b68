/*
 * Builds a state machine from animator XML and checks it on the way. load asks the engine's
 * resources for the controller and gives them a callback that fetches the text and calls parse.
 * parse reads triggers, bools and states before transitions, because transitions are resolved to
 * state indices and checked against the declared names. The first fault is logged and ends the
 * parse with null, so a finished controller has at least one state and its transitions lead only
 * to states that exist.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "common/Log.h"
#include "common/Xml.h"
#include "engine/core/Engine.h"

namespace engine::anim {
namespace {

// Reads "x y", or one number into x with y set to 0. The text must begin with the number: a
// leading blank leaves an empty first part, which toFloat turns down. Callers must not use out
// after a false answer.
bool readPair(const pugi::xml_node& n, const char* name, Vec2& out, bool single) {
    const pugi::xml_attribute a = n.attribute(name);
    if (!a) return false;
    const std::string text = a.value();
    const size_t space = text.find_first_of(" \t");
    const auto x = common::xml::toFloat(text.substr(0, space));
    if (!x) return false;
    if (single) {
        out = {*x, 0};
        // Any blank after a single number fails, so "0 1" is no valid alpha.
        return space == std::string::npos;
    }
    // Without a blank, space is npos and this search finds nothing, so "1" alone fails as a pair.
    // "1 2 3" fails below, because toFloat gets "2 3" whole.
    const size_t second = text.find_first_not_of(" \t", space);
    if (second == std::string::npos) return false;
    const auto y = common::xml::toFloat(text.substr(second));
    if (!y) return false;
    out = {*x, *y};
    return true;
}

} // namespace

int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return int(i);
    }
    // Not -1, which is ANY_STATE: parse has to tell an unknown state from "*".
    return -2;
}

bool AnimatorController::hasTrigger(std::string_view name) const {
    return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

bool AnimatorController::hasBool(std::string_view name) const {
    return std::any_of(bools.begin(), bools.end(), [&](const auto& b) { return b.first == name; });
}

std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view xml, std::string_view source) {
    pugi::xml_document doc;
    if (!common::xml::parse(doc, xml, source)) return nullptr;
    const pugi::xml_node root = doc.child("animator");
    const std::string src(source);
    // Answers nullptr so that a fault can be logged and returned in one statement.
    auto fail = [&](const pugi::xml_node& n, const std::string& what) {
        common::logf("%s: %s (at offset %d)", src.c_str(), what.c_str(), int(n.offset_debug()));
        return nullptr;
    };
    if (!root) return fail(doc, "no <animator> element");
    auto c = std::make_shared<AnimatorController>();
    for (const pugi::xml_node n : root.children("trigger")) c->triggers.emplace_back(n.attribute("name").value());
    for (const pugi::xml_node n : root.children("bool"))
        c->bools.emplace_back(n.attribute("name").value(), n.attribute("value").as_bool(false));
    for (const pugi::xml_node s : root.children("state")) {
        State state;
        state.name = s.attribute("name").value();
        // stateIndex sees only the states added so far, so the second of two equal names is the
        // one reported.
        if (state.name.empty() || c->stateIndex(state.name) >= 0) return fail(s, "a state needs a name of its own");
        const std::string loop = s.attribute("loop").as_string("once");
        if (loop == "loop") {
            state.clip.loop = LoopMode::Loop;
        } else if (loop == "pingpong") {
            state.clip.loop = LoopMode::PingPong;
        } else if (loop != "once") {
            return fail(s, "unknown loop \"" + loop + "\"");
        }
        for (const pugi::xml_node t : s.children("tween")) {
            Tween tw;
            const std::string prop = t.attribute("property").value();
            if (prop == "position")
                tw.property = Property::Position;
            else if (prop == "scale")
                tw.property = Property::Scale;
            else if (prop == "rotation")
                tw.property = Property::Rotation;
            else if (prop == "alpha")
                tw.property = Property::Alpha;
            else
                return fail(t, "unknown property \"" + prop + "\"");
            const bool single = tw.property == Property::Rotation || tw.property == Property::Alpha;
            if (!readPair(t, "from", tw.from, single) || !readPair(t, "to", tw.to, single))
                return fail(t, "a tween of " + prop + " needs from and to as " + (single ? "a number" : "\"x y\""));
            tw.target = t.attribute("target").value();
            // Negative times become 0, which keeps a tween's end from lying before its start.
            tw.start = std::max(0.0f, t.attribute("start").as_float(0));
            tw.duration = std::max(0.0f, t.attribute("duration").as_float(0));
            if (const pugi::xml_attribute e = t.attribute("ease")) {
                const auto curve = easeByName(e.value());
                if (!curve) return fail(t, std::string("unknown ease \"") + e.value() + "\"");
                tw.curve = *curve;
            }
            state.clip.tweens.push_back(std::move(tw));
        }
        c->states.push_back(std::move(state));
    }
    if (c->states.empty()) return fail(root, "an animator needs a state");
    for (const pugi::xml_node n : root.children("transition")) {
        Transition tr;
        const std::string from = n.attribute("from").as_string("*");
        // A missing "from" counts as "*". A missing "to" gives an empty name, which no state can
        // have, and so fails the test below.
        tr.from = from == "*" ? ANY_STATE : c->stateIndex(from);
        tr.to = c->stateIndex(n.attribute("to").value());
        // The two tests differ because -1 is a valid "from" but not a valid "to": Animator::enter
        // uses the target as an index without checking it.
        if (tr.from == -2 || tr.to < 0) return fail(n, "a transition names a state that does not exist");
        tr.trigger = n.attribute("trigger").value();
        tr.boolName = n.attribute("bool").value();
        // bool="over" without a value asks for true.
        tr.boolValue = n.attribute("value").as_bool(true);
        tr.atEnd = n.attribute("atEnd").as_bool(false);
        if (!tr.trigger.empty() && !c->hasTrigger(tr.trigger)) return fail(n, "unknown trigger \"" + tr.trigger + "\"");
        if (!tr.boolName.empty() && !c->hasBool(tr.boolName)) return fail(n, "unknown bool \"" + tr.boolName + "\"");
        // With no condition the transition would hold at the first update that tried it, cutting
        // its state short. A value without a bool does not count as one.
        if (tr.trigger.empty() && tr.boolName.empty() && !tr.atEnd) return fail(n, "a transition needs a condition");
        c->transitions.push_back(std::move(tr));
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view path) {
    Engine* e = Engine::current();
    // An empty path is no error: Animator::awake then logs nothing and the animator stays idle.
    if (!e || path.empty()) return nullptr;
    const std::string source(path);
    return e->resources().load<AnimatorController>(ResourceKind::Text, path, [&](const std::string&) {
        const auto text = e->resources().text(source);
        // No text gives null just as a failed parse does; Animator::awake logs the controller's
        // name in both cases.
        return text ? parse(*text, source) : nullptr;
    });
}

} // namespace engine::anim
