#pragma once
// Reads a scene file or an object template file into detached object trees, in two phases:
// first every object and component is made, then the values are set, so a value may name any
// object of the file. Nothing wakes until the world adopts the trees. Unknown elements,
// attributes, components and values are logged with the file and line and skipped.
//
// What one file makes is bounded, whatever it holds: objects nest at most MAX_DEPTH deep (the
// copies of its templates included), one file and so one template instance makes at most
// MAX_OBJECTS objects, and templates load templates at most MAX_TEMPLATE_NESTING deep. What
// lies beyond is skipped with one log line naming the file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine {

class Component;
class GameObject;
class World;

class ObjectFileReader {
public:
    static constexpr int MAX_DEPTH = 64;
    static constexpr int MAX_OBJECTS = 10000;
    static constexpr int MAX_TEMPLATE_NESTING = 16;

    // file: the name used in log lines ("scenes/map.xml").
    ObjectFileReader(World& world, std::string file, std::string_view text);

    // False (logged) when the text is not well-formed or its root is not <scene>/<template>.
    bool parse();
    bool isScene() const;
    // <scene>: its root objects in order.
    std::vector<std::unique_ptr<GameObject>> buildScene();
    // <template>: its one root object; null (logged) when it has none.
    std::unique_ptr<GameObject> buildTemplate();

private:
    struct Pending {
        Component* component;
        pugi::xml_node node;
        bool isOverride;
    };
    std::unique_ptr<GameObject> buildNode(const pugi::xml_node& node);
    std::unique_ptr<GameObject> buildObject(const pugi::xml_node& node);
    std::unique_ptr<GameObject> buildInstance(const pugi::xml_node& node);
    // Whether objects more, height deep from the node's depth, stay inside the bounds; logs
    // the first refusal of each kind.
    bool roomFor(const pugi::xml_node& node, int objects, int height);
    void buildChildren(GameObject& parent, const pugi::xml_node& node, bool inInstance);
    void readPlacement(GameObject& object, const pugi::xml_node& node, bool instance);
    void readOverride(GameObject& instanceRoot, const pugi::xml_node& node);
    void applyValues();
    GameObject* resolve(std::string_view path) const;
    int lineOf(const pugi::xml_node& node) const;
    void warn(const pugi::xml_node& node, const std::string& what) const;

    World& mWorld;
    std::string mFile;
    std::string mText;
    pugi::xml_document mDoc;
    std::vector<size_t> mLineStarts;
    std::vector<Pending> mPending;
    std::vector<GameObject*> mRoots; // of this file, for resolving paths
    int mDepth = 0;                  // of the object being built, 1 for a root
    int mObjects = 0;                // made so far, template copies included
    bool mToldTooDeep = false;
    bool mToldTooMany = false;
};

} // namespace engine
