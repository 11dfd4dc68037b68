/*
 * Keeps component types findable by name and by C++ type. The name map owns each entry and the
 * type map only points to it, so insert checks both before changing either and a refused type
 * leaves no trace.
 */
#include "engine/scene/ComponentRegistry.h"

#include "common/Log.h"
#include "engine/scene/Component.h"

namespace engine {

std::unique_ptr<Component> ComponentType::create() const { return mMake(); }

const FieldInfo* ComponentType::field(std::string_view name) const {
    for (const auto& f : mFields) {
        // The pointer refers into mFields, so adding fields later could invalidate it.
        if (f.name == name) return &f;
    }
    return nullptr;
}

bool ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
    if (mByName.count(type->name())) {
        common::logf("ComponentRegistry: '%s' is already registered", type->name().c_str());
        return false;
    }
    if (mByType.count(type->typeIndex())) {
        common::logf("ComponentRegistry: the type of '%s' is already registered as '%s'", type->name().c_str(),
                     mByType[type->typeIndex()]->name().c_str());
        return false;
    }
    // Taken before ownership moves; the object keeps its address when the unique_ptr is moved, so
    // this pointer stays valid.
    mByType[type->typeIndex()] = type.get();
    const std::string name = type->name();
    mByName.emplace(name, std::move(type));
    return true;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    const auto it = mByName.find(name);
    return it == mByName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    const auto it = mByType.find(type);
    return it == mByType.end() ? nullptr : it->second;
}

} // namespace engine
