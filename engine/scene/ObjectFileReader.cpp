/*
 * Builds the object tree of a scene or template file in two passes. parse() must succeed first;
 * then buildScene or buildTemplate walks the XML, creating objects, copying templates for
 * instances and adding components, while each component's attributes are queued in mPending. When
 * the whole tree stands, applyValues reads the queued attributes, so a handle may name an object
 * that comes later in the file. Problems inside the tree are logged with file and line, and
 * loading goes on without the faulty part.
 */
#include "engine/scene/ObjectFileReader.h"

#include <algorithm>
#include <cstring>

#include "common/Log.h"
#include "common/Xml.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/World.h"

namespace engine {

ObjectFileReader::ObjectFileReader(World& world, std::string file, std::string_view text)
    : mWorld(world), mFile(std::move(file)), mText(text) {
    // The first line starts at offset 0, and each newline starts another just after it; lineOf
    // searches this sorted list.
    mLineStarts.push_back(0);
    for (size_t i = 0; i < mText.size(); ++i) {
        if (mText[i] == '\n') mLineStarts.push_back(i + 1);
    }
}

bool ObjectFileReader::parse() {
    if (!common::xml::parse(mDoc, mText, mFile)) return false;
    const pugi::xml_node root = mDoc.document_element();
    if (std::strcmp(root.name(), "scene") != 0 && std::strcmp(root.name(), "template") != 0) {
        warn(root, "the root element must be <scene> or <template>, not <" + std::string(root.name()) + ">");
        return false;
    }
    return true;
}

bool ObjectFileReader::isScene() const { return std::strcmp(mDoc.document_element().name(), "scene") == 0; }

int ObjectFileReader::lineOf(const pugi::xml_node& node) const {
    const ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return 0;
    const auto it = std::upper_bound(mLineStarts.begin(), mLineStarts.end(), size_t(offset));
    return int(it - mLineStarts.begin());
}

void ObjectFileReader::warn(const pugi::xml_node& node, const std::string& what) const {
    common::logf("%s:%d: %s", mFile.c_str(), lineOf(node), what.c_str());
}

std::vector<std::unique_ptr<GameObject>> ObjectFileReader::buildScene() {
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const pugi::xml_node& n : mDoc.document_element().children()) {
        if (n.type() != pugi::node_element) continue;
        if (auto o = buildNode(n)) {
            // mRoots borrows the pointers for resolve(), while the returned vector owns the
            // objects.
            mRoots.push_back(o.get());
            roots.push_back(std::move(o));
        }
    }
    applyValues();
    return roots;
}

std::unique_ptr<GameObject> ObjectFileReader::buildTemplate() {
    std::unique_ptr<GameObject> root;
    for (const pugi::xml_node& n : mDoc.document_element().children()) {
        if (n.type() != pugi::node_element) continue;
        if (root) {
            warn(n, "a template has one root object; <" + std::string(n.name()) + "> is ignored");
            continue;
        }
        // A first element that cannot be built leaves root null, so the next element gets its
        // chance to be the root.
        root = buildNode(n);
    }
    if (!root) {
        warn(mDoc.document_element(), "the template has no object");
        return nullptr;
    }
    mRoots.push_back(root.get());
    applyValues();
    return root;
}

namespace {

// The objects of a tree and the depth of its deepest one (1 for a lone object).
void measure(const GameObject& o, int depth, int& count, int& height) {
    ++count;
    height = std::max(height, depth);
    for (size_t i = 0; i < o.childCount(); ++i) measure(*o.child(i), depth + 1, count, height);
}

} // namespace

// Asks whether a tree of the given size and height may be placed at the current depth. mDepth
// already counts the node being built, hence the -1: at depth 3, a template of height 2 fills
// levels 3 and 4. Each limit is reported once per reader, so a huge file does not flood the log.
bool ObjectFileReader::roomFor(const pugi::xml_node& n, int objects, int height) {
    if (mDepth + height - 1 > MAX_DEPTH) {
        if (!mToldTooDeep)
            warn(n, "objects nest deeper than " + std::to_string(MAX_DEPTH) + "; the deeper ones are skipped");
        mToldTooDeep = true;
        return false;
    }
    if (mObjects + objects > MAX_OBJECTS) {
        if (!mToldTooMany)
            warn(n, "the file makes more than " + std::to_string(MAX_OBJECTS) + " objects; the rest are skipped");
        mToldTooMany = true;
        return false;
    }
    return true;
}

std::unique_ptr<GameObject> ObjectFileReader::buildNode(const pugi::xml_node& n) {
    const bool object = std::strcmp(n.name(), "object") == 0;
    if (!object && std::strcmp(n.name(), "instance") != 0) {
        warn(n, "unknown element <" + std::string(n.name()) + ">");
        return nullptr;
    }
    // Counts this node while it and its children are built. Keep the two steps paired, with no
    // return between them, or later siblings would be measured as too deep.
    ++mDepth;
    auto o = object ? buildObject(n) : buildInstance(n);
    --mDepth;
    return o;
}

// Applies only the attributes that are present, so an instance keeps its template's placement for
// the others. A bad value is logged and leaves the old one in place.
void ObjectFileReader::readPlacement(GameObject& o, const pugi::xml_node& n, bool instance) {
    for (const pugi::xml_attribute& a : n.attributes()) {
        const std::string_view key = a.name();
        const std::string_view value = a.value();
        bool ok = true;
        if (key == "name") {
            o.setName(std::string(value));
        } else if (key == "active") {
            bool b = true;
            ok = readBool(value, b);
            if (ok) o.setActive(b);
        } else if (key == "position") {
            Vec3 p;
            ok = readVec3(value, p);
            if (ok) o.setLocalPosition(p);
        } else if (key == "rotation") {
            float r = 0;
            ok = readFloat(value, r);
            if (ok) o.setLocalRotation(r);
        } else if (key == "scale") {
            Vec3 s;
            float u = 1;
            // readVec3 needs at least two numbers, so a single one falls through to the uniform
            // case: "2" gives (2, 2, 2), while "2 3" gives (2, 3, 1).
            if (readVec3(value, s)) {
                if (std::count(value.begin(), value.end(), ' ') == 1) s.z = 1; // "x y": z stays 1
                o.setLocalScale(s);
            } else if (readFloat(value, u)) {
                o.setLocalScale({u, u, u});
            } else {
                ok = false;
            }
        } else if (instance && key == "template") {
            // read by buildInstance
        } else {
            warn(n, "unknown attribute '" + std::string(key) + "' on <" + std::string(n.name()) + ">");
            continue;
        }
        if (!ok) warn(n, "bad value '" + std::string(value) + "' for '" + std::string(key) + "'");
    }
}

std::unique_ptr<GameObject> ObjectFileReader::buildObject(const pugi::xml_node& n) {
    // Refusing here also skips everything nested in the element, which is what bounds the
    // recursion on deeply nested files.
    if (!roomFor(n, 1, 1)) return nullptr;
    ++mObjects;
    auto o = mWorld.makeDetached(n.attribute("name").as_string());
    readPlacement(*o, n, false);
    buildChildren(*o, n, false);
    return o;
}

std::unique_ptr<GameObject> ObjectFileReader::buildInstance(const pugi::xml_node& n) {
    const std::string path = n.attribute("template").as_string();
    if (path.empty()) {
        warn(n, "<instance> needs a template");
        return nullptr;
    }
    Template* t = mWorld.loadTemplate(path);
    if (!t) {
        warn(n, "template '" + path + "' cannot be loaded");
        return nullptr;
    }
    int objects = 0;
    int height = 0;
    // The template is measured before it is copied, so one that would break a limit costs no copy.
    measure(t->root(), 1, objects, height);
    if (!roomFor(n, objects, height)) return nullptr;
    mObjects += objects;
    auto o = mWorld.copyTree(t->root());
    // Runs after the copy so that the instance's own name and placement replace those of the
    // template's root.
    readPlacement(*o, n, true);
    buildChildren(*o, n, true);
    return o;
}

void ObjectFileReader::buildChildren(GameObject& parent, const pugi::xml_node& n, bool inInstance) {
    for (const pugi::xml_node& c : n.children()) {
        if (c.type() != pugi::node_element) continue;
        const std::string_view kind = c.name();
        if (kind == "component") {
            const std::string type = c.attribute("type").as_string();
            const ComponentType* ct = mWorld.registry().find(type);
            if (!ct) {
                warn(c, "unknown component '" + type + "'");
                continue;
            }
            Component* comp = mWorld.addComponent(parent, *ct);
            // Only queued here, because its values may refer to objects that are not built yet.
            mPending.push_back({comp, c, false});
        } else if (kind == "object" || kind == "instance") {
            if (auto child = buildNode(c)) mWorld.appendChild(parent, std::move(child));
        } else if (kind == "set" && inInstance) {
            readOverride(parent, c);
        } else {
            warn(c, "unknown element <" + std::string(kind) + ">");
        }
    }
}

// Finds the component a <set> element addresses and queues its values. The object is looked up at
// once, not in applyValues, so the path sees only what the instance holds at this point in the
// file. An empty path means the instance's root, and the first component with exactly the given
// type name is taken.
void ObjectFileReader::readOverride(GameObject& instanceRoot, const pugi::xml_node& n) {
    const std::string path = n.attribute("path").as_string();
    const std::string type = n.attribute("component").as_string();
    GameObject* target = path.empty() ? &instanceRoot : instanceRoot.find(path);
    if (!target) {
        warn(n, "the instance has no object '" + path + "'");
        return;
    }
    for (const auto& c : target->components()) {
        if (c->type() && c->type()->name() == type) {
            mPending.push_back({c.get(), n, true});
            return;
        }
    }
    warn(n, "'" + target->name() + "' has no component '" + type + "'");
}

GameObject* ObjectFileReader::resolve(std::string_view path) const {
    if (!isScene()) {
        // In a template, paths start at the template's root.
        return mRoots.empty() ? nullptr : mRoots.front()->find(path);
    }
    // As at run time, a kept-alive root wins over the scene's own copy of it (which is
    // there only so that the scene can also be started alone).
    if (GameObject* kept = mWorld.find(path)) return kept;
    // The new roots are not yet in the World, so they are searched here: "Canvas/ui_fader" picks
    // the root "Canvas" and looks for "ui_fader" below it. With no slash, rest is empty and find
    // returns the root itself.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : mRoots) {
        if (r->name() == first) return r->find(rest);
    }
    return nullptr;
}

// Reads the queued attributes in the order the elements were met, so if two of them set the same
// field, the later one wins.
void ObjectFileReader::applyValues() {
    FieldContext ctx;
    ctx.file = mFile;
    ctx.resolve = [this](std::string_view p) { return resolve(p); };
    for (const Pending& p : mPending) {
        const ComponentType& type = *p.component->type();
        ctx.line = lineOf(p.node);
        for (const pugi::xml_attribute& a : p.node.attributes()) {
            const std::string_view key = a.name();
            // These attributes say which component is meant and are not values; a <set> uses path
            // and component, a <component> uses type.
            if (p.isOverride ? (key == "path" || key == "component") : key == "type") continue;
            // Handled before the field lookup, so it works for every component type without being
            // listed in its fields.
            if (key == "enabled") {
                bool b = true;
                if (readBool(a.value(), b)) {
                    p.component->setEnabled(b);
                } else {
                    warn(p.node, "bad value '" + std::string(a.value()) + "' for 'enabled'");
                }
                continue;
            }
            const FieldInfo* f = type.field(key);
            if (!f) {
                warn(p.node, "component '" + type.name() + "' has no value '" + std::string(key) + "'");
                continue;
            }
            if (!f->read(*p.component, a.value(), ctx)) {
                warn(p.node, "bad value '" + std::string(a.value()) + "' for " + type.name() + "." + std::string(key));
            }
        }
    }
}

} // namespace engine
