#pragma once
// How a value of one type is read from the text of a scene or template file and copied when
// a template is instantiated. Specialise FieldTraits<T> for new value types (pictures,
// sounds, ...):
//     static bool read(std::string_view text, T& out, const FieldContext& ctx);
//     static void copy(T& to, const T& from, const CloneMap& map);  // optional, default: =
// Lists are written with ';' between the items: "gfx/a; gfx/b".
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/scene/FieldContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class T, class Enable = void>
struct FieldTraits;

bool readBool(std::string_view text, bool& out);
bool readInt(std::string_view text, int& out);
bool readFloat(std::string_view text, float& out);
// Blank-separated numbers: "1 2" or "1 2 3"; a missing z is 0.
bool readVec2(std::string_view text, Vec2& out);
bool readVec3(std::string_view text, Vec3& out);
// "r g b a" in 0..1 (a optional) or "#rrggbb" / "#rrggbbaa".
bool readColor(std::string_view text, Color& out);
// "x y width height".
bool readRect(std::string_view text, Rect& out);
std::vector<std::string_view> splitList(std::string_view text);

template <>
struct FieldTraits<bool> {
    static bool read(std::string_view t, bool& o, const FieldContext&) { return readBool(t, o); }
};
template <>
struct FieldTraits<int> {
    static bool read(std::string_view t, int& o, const FieldContext&) { return readInt(t, o); }
};
template <>
struct FieldTraits<float> {
    static bool read(std::string_view t, float& o, const FieldContext&) { return readFloat(t, o); }
};
template <>
struct FieldTraits<std::string> {
    static bool read(std::string_view t, std::string& o, const FieldContext&) {
        o = std::string(t);
        return true;
    }
};
template <>
struct FieldTraits<Vec2> {
    static bool read(std::string_view t, Vec2& o, const FieldContext&) { return readVec2(t, o); }
};
template <>
struct FieldTraits<Vec3> {
    static bool read(std::string_view t, Vec3& o, const FieldContext&) { return readVec3(t, o); }
};
template <>
struct FieldTraits<Color> {
    static bool read(std::string_view t, Color& o, const FieldContext&) { return readColor(t, o); }
};

template <>
struct FieldTraits<Rect> {
    static bool read(std::string_view t, Rect& o, const FieldContext&) { return readRect(t, o); }
};

// Enumerations are written as their number.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool read(std::string_view t, E& o, const FieldContext&) {
        int v = 0;
        if (!readInt(t, v)) return false;
        o = static_cast<E>(v);
        return true;
    }
};

// A handle is written as an object path: in a scene, from a root ("Canvas/ui_fader"); in a
// template, from the template's root ("." is the root itself). A component handle takes the
// first component of its type on that object. An empty text is an empty handle.
template <class T>
struct FieldTraits<Ref<T>> {
    static bool read(std::string_view t, Ref<T>& o, const FieldContext& ctx) {
        if (t.empty()) {
            o.reset();
            return true;
        }
        GameObject* obj = ctx.resolve ? ctx.resolve(t) : nullptr;
        if (!obj) return false;
        if constexpr (std::is_same_v<T, GameObject>) {
            o = Ref<T>(obj);
        } else {
            T* c = obj->template getComponent<T>();
            if (!c) return false;
            o = Ref<T>(c);
        }
        return true;
    }
    static void copy(Ref<T>& to, const Ref<T>& from, const CloneMap& map) {
        if constexpr (std::is_same_v<T, GameObject>) {
            to = Ref<T>(map.object(from.id()));
        } else {
            to = Ref<T>(map.component(from.id()));
        }
    }
};

template <class T>
concept CopiesWithMap = requires(T& a, const T& b, const CloneMap& m) {
    FieldTraits<T>::copy(a, b, m);
};

template <class T>
void copyField(T& to, const T& from, const CloneMap& map) {
    if constexpr (CopiesWithMap<T>) {
        FieldTraits<T>::copy(to, from, map);
    } else {
        to = from;
    }
}

template <class T>
struct FieldTraits<std::vector<T>> {
    static bool read(std::string_view t, std::vector<T>& o, const FieldContext& ctx) {
        std::vector<T> items;
        for (std::string_view part : splitList(t)) {
            T item{};
            if (!FieldTraits<T>::read(part, item, ctx)) return false;
            items.push_back(std::move(item));
        }
        o = std::move(items);
        return true;
    }
    static void copy(std::vector<T>& to, const std::vector<T>& from, const CloneMap& map) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) copyField(to[i], from[i], map);
    }
};

} // namespace engine
