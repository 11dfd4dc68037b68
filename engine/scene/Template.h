#pragma once
// A loaded object template: a detached object tree (the prototype) that is never in the
// scene, never awake and never updated. Instantiating copies it with its template values.
// Code may read the prototype (the size of a sprite) or change it (its scale); later
// instances take the change.
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

class Template {
public:
    Template(std::string path, std::unique_ptr<GameObject> root) : mPath(std::move(path)), mRoot(std::move(root)) {}
    const std::string& path() const { return mPath; }
    GameObject& root() const { return *mRoot; }

private:
    std::string mPath;
    std::unique_ptr<GameObject> mRoot;
};

} // namespace engine
