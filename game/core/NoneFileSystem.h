/*
 * Implements the file system interface without any state, so init and release have nothing to do
 * and calls may come in any order.
 */
#pragma once
// A storage that keeps nothing: every start is a first start.
#include "game/core/FileSystem.h"

namespace core {

// The using line keeps the base class's other save overloads callable; the override declared here
// would otherwise hide them.
class NoneFileSystem : public FileSystem {
public:
    using FileSystem::save;

    void init() override {}
    void release() override {}
    bool save(const std::string& filename, std::string_view text) override;
    std::string load(bool streaming, const std::string& filename) override;
    bool exists(bool streaming, const std::string& filename) const override;
    std::optional<std::string> resolve(bool streaming, const std::string& filename) const override;
    bool createFolder(const std::string& name) override;
    bool removeFolder(const std::string& name) override;
    std::string keepAside(const std::string& filename, std::string_view reason) override;
};

} // namespace core
