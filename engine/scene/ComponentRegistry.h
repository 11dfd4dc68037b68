#pragma once
// Every component that a scene or template file may name, engine and game alike, by name.
//     registry.add<UIFaderScript>("UIFaderScript");
// A type with a static describe(ComponentFields<T>&) lists its template values there. A name
// or a type registered twice is refused with a log line.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/ComponentType.h"

namespace engine {

class ComponentRegistry {
public:
    template <class T>
    bool add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        static_assert(std::is_default_constructible_v<T>, "registered components need a default constructor");
        auto type = std::make_unique<ComponentType>(name, std::type_index(typeid(T)),
                                                    [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
        if constexpr (requires(ComponentFields<T> & f) { T::describe(f); }) {
            ComponentFields<T> fields(*type);
            T::describe(fields);
        }
        return insert(std::move(type));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    size_t size() const { return mByName.size(); }

private:
    bool insert(std::unique_ptr<ComponentType> type);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> mByName;
    std::unordered_map<std::type_index, const ComponentType*> mByType;
};

} // namespace engine
