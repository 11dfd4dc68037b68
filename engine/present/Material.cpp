/*
 * Turns material XML into a Material, and paths into cached, shared ones. Parsing is strict about
 * values that are present but unreadable: it logs the reason and rejects the whole file, while
 * absent attributes fall back to defaults. Loading passes the file's text through the same parser,
 * so both report errors alike.
 */
#include "engine/present/Material.h"

#include <pugixml.hpp>

#include <fstream>
#include <sstream>

#include "common/Log.h"
#include "common/TextResources.h"
#include "engine/core/Engine.h"
#include "engine/scene/FieldTraits.h"

namespace engine {

std::optional<Material> Material::parse(std::string_view xml, std::string_view name) {
    pugi::xml_document doc;
    const auto result = doc.load_buffer(xml.data(), xml.size());
    const pugi::xml_node root = doc.child("material");
    const std::string where(name);
    if (!result || !root) {
        common::logf("Material: %s: not a material file", where.c_str());
        return std::nullopt;
    }
    Material m;
    m.name = where;
    m.mainTexture = root.attribute("mainTexture").as_string();
    // A missing color keeps the member's default; only one that is present and unreadable rejects
    // the material.
    if (const auto c = root.attribute("color"); c && !readColor(c.as_string(), m.color)) {
        common::logf("Material: %s: bad color \"%s\"", where.c_str(), c.as_string());
        return std::nullopt;
    }
    const std::string blend = root.attribute("blend").as_string("alpha");
    if (blend == "additive") {
        m.blend = Blend::Additive;
    } else if (blend != "alpha") {
        common::logf("Material: %s: unknown blend \"%s\"", where.c_str(), blend.c_str());
        return std::nullopt;
    }
    const std::string glow = root.attribute("glow").as_string("halo");
    if (glow == "reveal") {
        m.glow = Glow::Reveal;
    } else if (glow != "halo") {
        common::logf("Material: %s: unknown glow \"%s\"", where.c_str(), glow.c_str());
        return std::nullopt;
    }
    for (const pugi::xml_node f : root.children("float")) {
        float v = 0;
        const std::string key = f.attribute("name").as_string();
        if (key.empty() || !readFloat(f.attribute("value").as_string(), v)) {
            common::logf("Material: %s: bad float \"%s\"", where.c_str(), key.c_str());
            return std::nullopt;
        }
        // A name given twice keeps its last value.
        m.setFloat(key, v);
    }
    return m;
}

std::shared_ptr<Material> Material::load(std::string_view path) {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    const std::string name(path);
    return e->resources().load<Material>(ResourceKind::Material, path,
                                         [&name](const std::string& file) -> std::shared_ptr<Material> {
                                             // A file that cannot be read becomes empty text,
                                             // which has no material element, so parse logs it and
                                             // the result is null.
                                             auto m = parse(common::readWholeFile(file).value_or(""), name);
                                             return m ? std::make_shared<Material>(std::move(*m)) : nullptr;
                                         });
}

float Material::getFloat(std::string_view key, float fallback) const {
    const auto it = mFloats.find(key);
    return it == mFloats.end() ? fallback : it->second;
}

void Material::setFloat(std::string_view key, float value) {
    // The map's transparent comparison looks the key up as a view; a string is built only when a
    // new name is inserted.
    if (auto it = mFloats.find(key); it != mFloats.end()) {
        it->second = value;
    } else {
        mFloats.emplace(std::string(key), value);
    }
}

} // namespace engine
