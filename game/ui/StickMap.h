#pragma once
// Focus movement with a joystick or the arrow keys over a graph of named points on a screen
// (the level sprites and markers of the map, the buttons of a window). The selection moves in a
// stick direction either along the links declared between the points (stick) or to the
// best-placed point anywhere in that direction (stickNoNeighbor).
//
// Points keep the order in which they were given: it breaks every tie, so the same input
// always lands on the same point. Directions are taken as given (a stick's raw deflection),
// not normalised: a stick pushed only halfway narrows the cone stickNoNeighbor looks in.
//
// The map owns its nodes; Neighbors and SelectedNode point into it and stay valid until the
// next initNodes, which drops the selection together with the old nodes.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class GameObject;
}

namespace ui {

class StickMap {
public:
    class Node {
    public:
        std::string Name;
        engine::Vec2 Position;
        std::vector<Node*> Neighbors;

        Node(std::string name, engine::Vec2 position);
        Node(std::string name, engine::Vec2 position, std::vector<Node*> neighbors);

        // The listed names that are nodes of the map, in the listed order; the others are
        // skipped.
        void initNeighbors(const StickMap& stickMap, const std::vector<std::string>& neighbors);
        // The neighbour most in line with dirTo among those on the side it points to; the
        // earlier one on a tie; null when none lies that way.
        Node* castDirection(engine::Vec2 dirTo) const;
    };

    Node* SelectedNode = nullptr;

    StickMap() = default;
    StickMap(const StickMap&) = delete;
    StickMap& operator=(const StickMap&) = delete;
    StickMap(StickMap&&) = default;
    StickMap& operator=(StickMap&&) = default;

    // One node per object, named after it, at its world x and y. A repeated name is a mistake
    // of the caller: the later object is left out with a log line and the answer is false.
    bool initNodes(const std::vector<engine::GameObject*>& objects);
    bool initNodes(const std::vector<std::pair<std::string, engine::Vec2>>& points);
    // Node name to neighbour names; entries naming no node are skipped, nodes without an
    // entry keep their neighbours.
    void initNeighbors(const std::map<std::string, std::vector<std::string>>& neighborMap);

    // Every node in the order it was added.
    const std::vector<std::unique_ptr<Node>>& Nodes() const { return mNodes; }
    Node* getNode(std::string_view nodeName) const;
    // The closest node (the earlier one on a tie), or null for an empty graph. Does not
    // select it.
    Node* getNearest(engine::Vec2 position) const;

    // Along the selected node's links; the selection stays when no neighbour lies that way.
    Node* stick(engine::Vec2 dirTo);
    // To the best-weighted node within 70 degrees of dirTo as seen from pos; the selection
    // stays when there is none.
    Node* stickNoNeighbor(engine::Vec2 pos, engine::Vec2 dirTo);
    Node* stickNoNeighbor(engine::Vec2 dirTo);

private:
    std::vector<std::unique_ptr<Node>> mNodes;
    std::map<std::string, Node*, std::less<>> mByName;
};

} // namespace ui
