// Builds the campaign's level files from the layout sources:
//   layouts --source content/layouts [--content content [--check]] [--sheet sheet.png]
// Every "<name>.txt" in the source folder is one level; the levels are listed in name order.
// With a content folder it writes "levelmobile/<name>.xml" and "gameplaymobile.xml" there, or with
// --check only reports which of them are not what the sources give (and fails then).
#include "common/TextResources.h"
#include "tools/layouts/BoardChecker.h"
#include "tools/layouts/ContactSheet.h"
#include "tools/layouts/LayoutParser.h"
#include "tools/layouts/LevelWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using namespace layouts;

namespace {

std::string readFile(const fs::path& path) { return common::readWholeFile(path.string()).value_or(""); }

// True when the file holds the text afterwards; unchanged files are not touched.
bool update(const fs::path& path, const std::string& text, bool check, bool& stale) {
    if (fs::exists(path) && readFile(path) == text) return true;
    stale = true;
    if (check) {
        std::cerr << "layouts: " << path.string() << " is not up to date\n";
        return true;
    }
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

int usage() {
    std::cerr << "usage: layouts --source DIR [--content DIR [--check]] [--sheet FILE.png]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    fs::path source, content, sheet;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (i + 1 < argc && arg == "--source")
            source = argv[++i];
        else if (i + 1 < argc && arg == "--content")
            content = argv[++i];
        else if (i + 1 < argc && arg == "--sheet")
            sheet = argv[++i];
        else
            return usage();
    }
    if (source.empty() || !fs::is_directory(source)) return usage();

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::vector<LevelSource> levels;
    bool ok = true;
    for (const fs::path& file : files) {
        LevelSource level;
        level.name = file.stem().string();
        std::string error;
        if (!LayoutParser::parse(readFile(file), level, error)) {
            std::cerr << "layouts: " << error << "\n";
            ok = false;
            continue;
        }
        for (size_t b = 0; b < level.boards.size(); ++b) {
            if (!BoardChecker::finish(level.boards[b], error)) {
                std::cerr << "layouts: " << level.name << ":" << level.boards[b].sourceLine << ": board " << b + 1
                          << ": " << error << "\n";
                ok = false;
            }
        }
        levels.push_back(std::move(level));
    }
    if (!ok) return 1;

    bool stale = false;
    if (!content.empty()) {
        for (const LevelSource& level : levels)
            ok = update(content / "levelmobile" / (level.name + ".xml"), LevelWriter::levelXml(level), check, stale) &&
                 ok;
        ok = update(content / "gameplaymobile.xml", LevelWriter::campaignXml(levels), check, stale) && ok;
    }
    if (!sheet.empty()) {
        std::string error;
        if (!ContactSheet::draw(levels, sheet.string(), error)) {
            std::cerr << "layouts: " << error << "\n";
            ok = false;
        }
    }
    if (!ok) return 1;
    if (check && stale) {
        std::cerr << "layouts: run the layouts_update target to rewrite them\n";
        return 1;
    }
    return 0;
}
