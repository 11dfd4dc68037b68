#pragma once
// A registered component type: its name in files, how to make one, and its template values
// (the fields a scene or template file may set, which are also what instantiating a template
// copies). Runtime state that is not a field starts from the constructor in every copy.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/FieldContext.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, std::string_view, const FieldContext&)> read;
    std::function<void(Component&, const Component&, const CloneMap&)> copy;
};

class ComponentType {
public:
    ComponentType(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> make)
        : mName(std::move(name)), mType(type), mMake(std::move(make)) {}

    const std::string& name() const { return mName; }
    std::type_index typeIndex() const { return mType; }
    std::unique_ptr<Component> create() const;
    const FieldInfo* field(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return mFields; }
    void addField(FieldInfo f) { mFields.push_back(std::move(f)); }

private:
    std::string mName;
    std::type_index mType;
    std::function<std::unique_ptr<Component>()> mMake;
    std::vector<FieldInfo> mFields;
};

// Handed to a component's static describe(ComponentFields<T>&) to list its template values.
template <class T>
class ComponentFields {
public:
    explicit ComponentFields(ComponentType& type) : mType(type) {}

    // A member (of T or of a base of T) read and copied through FieldTraits.
    template <class F, class Base>
    ComponentFields& field(std::string name, F Base::*member) {
        static_assert(std::is_base_of_v<Base, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, std::string_view text, const FieldContext& ctx) {
            return FieldTraits<F>::read(text, static_cast<T&>(c).*member, ctx);
        };
        f.copy = [member](Component& to, const Component& from, const CloneMap& map) {
            copyField(static_cast<T&>(to).*member, static_cast<const T&>(from).*member, map);
        };
        mType.addField(std::move(f));
        return *this;
    }

    // A value with its own reader and copier, for state kept behind setters.
    ComponentFields& custom(std::string name, std::function<bool(T&, std::string_view, const FieldContext&)> read,
                            std::function<void(T&, const T&, const CloneMap&)> copy) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [read](Component& c, std::string_view text, const FieldContext& ctx) {
            return read(static_cast<T&>(c), text, ctx);
        };
        f.copy = [copy](Component& to, const Component& from, const CloneMap& map) {
            copy(static_cast<T&>(to), static_cast<const T&>(from), map);
        };
        mType.addField(std::move(f));
        return *this;
    }

private:
    ComponentType& mType;
};

} // namespace engine
