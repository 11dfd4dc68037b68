#include "game/ui/StickMap.h"

#include "common/Log.h"
#include "engine/scene/GameObject.h"

namespace ui {
namespace {

// A difference too short to have a direction counts as none (a node standing on the point).
engine::Vec2 unitOf(engine::Vec2 v) {
    const float len = v.length();
    return len > 0.00001f ? v / len : engine::Vec2{};
}

// cos 70 degrees: farther off the stick direction than this is not "that way".
constexpr float kWithin70Degrees = -0.34202012f;

} // namespace

StickMap::Node::Node(std::string name, engine::Vec2 position) : Name(std::move(name)), Position(position) {}

StickMap::Node::Node(std::string name, engine::Vec2 position, std::vector<Node*> neighbors)
    : Name(std::move(name)), Position(position), Neighbors(std::move(neighbors)) {}

void StickMap::Node::initNeighbors(const StickMap& stickMap, const std::vector<std::string>& neighbors) {
    Neighbors.clear();
    for (const std::string& n : neighbors) {
        if (Node* node = stickMap.getNode(n)) Neighbors.push_back(node);
    }
}

StickMap::Node* StickMap::Node::castDirection(engine::Vec2 dirTo) const {
    Node* best = nullptr;
    float bestC = 0;
    for (Node* m : Neighbors) {
        if (!m) continue;
        // From the neighbour back to this node: a neighbour ahead gives a negative cosine.
        const float c = dirTo.dot(unitOf(Position - m->Position));
        if (c < 0 && (!best || c < bestC)) {
            best = m;
            bestC = c;
        }
    }
    return best;
}

bool StickMap::initNodes(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::pair<std::string, engine::Vec2>> points;
    points.reserve(objects.size());
    for (const engine::GameObject* o : objects) {
        if (!o) continue;
        const engine::Vec3 p = o->position();
        points.emplace_back(o->name(), engine::Vec2{p.x, p.y});
    }
    return initNodes(points);
}

bool StickMap::initNodes(const std::vector<std::pair<std::string, engine::Vec2>>& points) {
    SelectedNode = nullptr; // it belonged to the nodes being dropped
    mByName.clear();
    mNodes.clear();
    bool ok = true;
    for (const auto& [name, position] : points) {
        if (mByName.contains(name)) {
            common::logf("StickMap: the node name \"%s\" is given twice; the later one is left out", name.c_str());
            ok = false;
            continue;
        }
        mNodes.push_back(std::make_unique<Node>(name, position));
        mByName.emplace(name, mNodes.back().get());
    }
    return ok;
}

void StickMap::initNeighbors(const std::map<std::string, std::vector<std::string>>& neighborMap) {
    for (const auto& [name, neighbors] : neighborMap) {
        if (Node* node = getNode(name)) node->initNeighbors(*this, neighbors);
    }
}

StickMap::Node* StickMap::getNode(std::string_view nodeName) const {
    const auto it = mByName.find(nodeName);
    return it == mByName.end() ? nullptr : it->second;
}

StickMap::Node* StickMap::getNearest(engine::Vec2 position) const {
    Node* best = nullptr;
    float bestD = 0;
    for (const auto& n : mNodes) {
        const engine::Vec2 d = n->Position - position;
        const float d2 = d.dot(d);
        if (!best || d2 < bestD) {
            best = n.get();
            bestD = d2;
        }
    }
    return best;
}

StickMap::Node* StickMap::stick(engine::Vec2 dirTo) {
    if (!SelectedNode) return nullptr;
    Node* c = SelectedNode->castDirection(dirTo);
    if (c) SelectedNode = c;
    return c;
}

StickMap::Node* StickMap::stickNoNeighbor(engine::Vec2 pos, engine::Vec2 dirTo) {
    Node* best = nullptr;
    float bestW = 0;
    for (const auto& m : mNodes) {
        const float c = dirTo.dot(unitOf(pos - m->Position));
        if (c >= kWithin70Degrees) continue;
        // Straight ahead (c = -1) weighs the distance alone; off to the side up to about 14
        // times it, so a far node in line beats a near one at an angle.
        const float w = ((c + 1) * 20 + 1) * engine::Vec2::distance(pos, m->Position);
        if (!best || w < bestW) {
            best = m.get();
            bestW = w;
        }
    }
    if (best) SelectedNode = best;
    return best;
}

StickMap::Node* StickMap::stickNoNeighbor(engine::Vec2 dirTo) {
    if (!SelectedNode) return nullptr;
    return stickNoNeighbor(SelectedNode->Position, dirTo);
}

} // namespace ui
