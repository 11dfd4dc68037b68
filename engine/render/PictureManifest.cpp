/*
 * Reads tab-separated picture sizes into an ordered map and answers lookups by exact path or by
 * prefix. Parsing adds to the entries already there, and a path read again takes the later values.
 */
#include "engine/render/PictureManifest.h"

#include <sstream>

#include "common/Log.h"
#include "common/TextResources.h"
#include "common/Xml.h"

namespace engine::render {

int PictureManifest::parse(std::string_view text) {
    int count = 0;
    int lineNo = 0;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF line end, which would otherwise stick to
        // the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path, w, h, s;
        if (!std::getline(fields, path, '\t') || !std::getline(fields, w, '\t') || !std::getline(fields, h, '\t') ||
            !std::getline(fields, s, '\t')) {
            common::logf("PictureManifest: line %d: expected path, width, height and scale", lineNo);
            continue;
        }
        const auto width = common::xml::toInt(w), height = common::xml::toInt(h);
        const auto scale = common::xml::toFloat(s);
        // The scale must be positive because gameWidth() and gameHeight() divide by it.
        if (!width || !height || !scale || *width <= 0 || *height <= 0 || *scale <= 0) {
            common::logf("PictureManifest: line %d: bad numbers", lineNo);
            continue;
        }
        mEntries[path] = Entry{*width, *height, *scale};
        // A repeated path counts again, so the result can exceed size().
        ++count;
    }
    return count;
}

// True means the file was read, even if none of its lines gave an entry.
bool PictureManifest::loadFile(const std::string& path) {
    const auto text = common::readWholeFile(path);
    if (!text) return false;
    parse(*text);
    return true;
}

std::optional<PictureManifest::Entry> PictureManifest::find(std::string_view resourcePath) const {
    const auto it = mEntries.find(resourcePath);
    if (it == mEntries.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> PictureManifest::pathsUnder(std::string_view prefix) const {
    std::vector<std::string> out;
    // Paths sharing a prefix stand together in the map's order, so the walk can stop at the first
    // that differs.
    for (auto it = mEntries.lower_bound(prefix); it != mEntries.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

} // namespace engine::render
