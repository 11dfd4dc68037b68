/*
 * Gathers the size records of baked pictures and writes a manifest and contact sheets from them.
 * readLists must succeed first, as it fills mPictures, which both writers only read. The manifest
 * is one text built from that list, while the sheets group the pictures by folder and are redrawn
 * only when a picture is newer or the set has changed. Text files go through writeIfChanged, which
 * leaves an identical file and its time stamp alone.
 */
#include "tools/artbake/PictureIndex.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/TextResources.h"
#include "tools/artbake/BakedPicture.h"
#include "tools/artbake/ContactSheet.h"

namespace artbake {
namespace fs = std::filesystem;
namespace {

bool readText(const std::string& path, std::string& out) {
    auto text = common::readWholeFile(path);
    if (!text) return false;
    out = std::move(*text);
    return true;
}

// Rewrites a file only when its text changes, so what depends on it stays up to date.
bool writeIfChanged(const std::string& path, const std::string& text, std::string& error) {
    // A file that is missing or unreadable counts as changed and is written.
    std::string old;
    if (readText(path, old) && old == text) return true;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp-index";
    {
        // The inner block closes the stream before the rename, which Windows refuses for an open
        // file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            error = "cannot write " + path;
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

// %g drops trailing zeros and keeps six significant digits: a scale of 2.0 is written as "2", a
// third as "0.333333".
std::string PictureIndex::manifestLine(const Picture& p) {
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", p.scale);
    return p.resource + "\t" + std::to_string(p.width) + "\t" + std::to_string(p.height) + "\t" + scale + "\n";
}

// Collects into a map, which both finds duplicates across the lists and sorts by resource, so the
// order of the list files does not change the manifest. mPictures is replaced only after every
// list has been read; a failure leaves the previous pictures in place.
bool PictureIndex::readLists(const std::vector<std::string>& listFiles, std::string& error) {
    std::map<std::string, Picture> byName;
    for (const auto& list : listFiles) {
        std::string text;
        if (!readText(list, text)) {
            error = "cannot read " + list;
            return false;
        }
        std::istringstream in(text);
        std::string resource;
        while (std::getline(in, resource)) {
            if (resource.empty()) continue;
            std::string meta;
            Picture p;
            p.resource = resource;
            // The record lies under mMetaDir at the resource's own path plus ".txt" and must begin
            // with width, height and scale, separated by white space.
            if (!readText(mMetaDir + "/" + resource + ".txt", meta) ||
                !(std::istringstream(meta) >> p.width >> p.height >> p.scale)) {
                error = "no bake record for " + resource + " (was it baked?)";
                return false;
            }
            if (!byName.emplace(resource, p).second) {
                error = resource + " is baked from two sources";
                return false;
            }
        }
    }
    mPictures.clear();
    for (auto& [name, p] : byName) mPictures.push_back(p);
    return true;
}

bool PictureIndex::writeManifest(std::string& error) const {
    std::string text;
    for (const auto& p : mPictures) text += manifestLine(p);
    return writeIfChanged(mBakedDir + "/pictures.txt", text, error);
}

bool PictureIndex::writeContactSheets(std::string& error) const {
    // Points into mPictures, which must not change while the sheets are made.
    std::map<std::string, std::vector<const Picture*>> sets;
    for (const auto& p : mPictures) {
        std::string folder = fs::path(p.resource).parent_path().string();
        // Turns the folder into a flat file name: "gfx/tile/tile07" goes to set "tile",
        // "gfx/tile/contrast/x" to "tile_contrast". A resource without a folder goes to "misc".
        if (folder.rfind("gfx/", 0) == 0) folder = folder.substr(4);
        std::replace(folder.begin(), folder.end(), '/', '_');
        if (folder.empty()) folder = "misc";
        sets[folder].push_back(&p);
    }
    for (const auto& [name, pics] : sets) {
        std::vector<std::string> sheets = {name};
        // Both tile sets as small and grey as the board's smallest scale shows them to a
        // colour-blind player (60 px), and at the 40 px the high-contrast set is held to.
        if (name == "tile") sheets.insert(sheets.end(), {"tile_60_grey", "tile_40_grey"});
        if (name == "tile_contrast") sheets.insert(sheets.end(), {"tile_contrast_60_grey", "tile_contrast_40_grey"});
        if (name == "object") sheets.push_back("object_icons");
        for (const auto& sheetName : sheets) {
            const std::string sheetPath = mContactDir + "/" + sheetName + ".png";
            const std::string stampPath = mContactDir + "/" + sheetName + ".list";
            // The stamp lists the set's members in order. It catches a removed picture, which
            // leaves no newer file behind for the time check to notice.
            std::string stamp;
            fs::file_time_type newest = fs::file_time_type::min();
            for (const auto* p : pics) {
                stamp += p->resource + "\n";
                std::error_code ec;
                auto t = fs::last_write_time(BakedPicture::file(mBakedDir, p->resource), ec);
                // A picture whose time cannot be read is left out of the comparison.
                if (!ec && t > newest) newest = t;
            }
            std::string oldStamp;
            std::error_code ec;
            auto sheetTime = fs::last_write_time(sheetPath, ec);
            // A sheet is kept only if it exists, is at least as new as its newest picture and was
            // drawn from the same list. The tests run for each sheet, so a deleted "tile_40_grey"
            // is redrawn without touching "tile".
            if (!ec && sheetTime >= newest && readText(stampPath, oldStamp) && oldStamp == stamp) {
                continue;
            }
            const bool grey = sheetName.ends_with("_grey");
            // The width follows from the sheet's name, so a grey sheet of another size needs a
            // case here as well as its name above.
            const int greyWidth = sheetName.ends_with("_40_grey") ? 40 : 60;
            bool icons = sheetName == "object_icons";
            ContactSheet sheet =
                grey    ? ContactSheet::smallGrey(sheetName + " (" + std::to_string(greyWidth) + " px, greyscale)",
                                                  greyWidth)
                : icons ? ContactSheet::icons(name + " at icon size (64 px)", 64)
                        : ContactSheet::overview(name + " (" + std::to_string(pics.size()) + " pictures)");
            for (const auto* p : pics) {
                std::string label = fs::path(p->resource).filename().string();
                // Pixel sizes are left off the small sheets, which show the pictures scaled down.
                if (!grey && !icons) label += "  " + std::to_string(p->width) + "x" + std::to_string(p->height);
                sheet.add({label, BakedPicture::file(mBakedDir, p->resource)});
            }
            if (!sheet.write(sheetPath, error)) return false;
            // The stamp is written after the sheet. Written first, it could make an old sheet pass
            // as current when drawing the new one failed.
            if (!writeIfChanged(stampPath, stamp, error)) return false;
            std::printf("contact sheet %s\n", sheetPath.c_str());
        }
    }
    return true;
}

} // namespace artbake
