#pragma once
// Gives the game's model code (level files, tables, string tables) its text resources from
// the engine's resource search.
#include "common/TextResources.h"
#include "engine/resources/Resources.h"

namespace engine {

class ResourceTextSource : public common::TextResources {
public:
    explicit ResourceTextSource(Resources& resources) : mResources(resources) {}
    std::optional<std::string> loadText(std::string_view path) override { return mResources.text(path); }

private:
    Resources& mResources;
};

} // namespace engine
