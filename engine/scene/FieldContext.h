#pragma once
// What a value read from a scene or template file may need: where it came from (for the log
// line) and how to turn an object path written in the file into the object it names.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/ObjectId.h"

namespace engine {

class Component;
class GameObject;

struct FieldContext {
    std::string file;
    int line = 0;
    // Resolves a path as written in the file; null when it names nothing.
    std::function<GameObject*(std::string_view path)> resolve;
};

// Originals to copies while an object tree is copied (instantiating a template): handles that
// point into the original tree are pointed at the matching copy.
class CloneMap {
public:
    void addObject(common::ObjectId from, common::ObjectId to) { mObjects[from] = to; }
    void addComponent(common::ObjectId from, common::ObjectId to) { mComponents[from] = to; }
    common::ObjectId object(common::ObjectId id) const { return find(mObjects, id); }
    common::ObjectId component(common::ObjectId id) const { return find(mComponents, id); }

private:
    using Map = std::unordered_map<common::ObjectId, common::ObjectId>;
    static common::ObjectId find(const Map& m, common::ObjectId id) {
        const auto it = m.find(id);
        return it == m.end() ? id : it->second;
    }
    Map mObjects;
    Map mComponents;
};

} // namespace engine
