// The picture bake: SVG sources in, PNGs at the game's resource paths out.
//   artbake render --palette FILE --scale S --meta FILE [--jpeg-quality Q] [--colours N] IN.svg OUT.png|OUT.jpg
//   artbake index --baked DIR --meta DIR --contact DIR LIST...
//   artbake svg --palette FILE IN.svg OUT.svg     the source with its palette colours filled in
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TextResources.h"
#include "tools/artbake/Palette.h"
#include "tools/artbake/PictureIndex.h"
#include "tools/artbake/SvgBaker.h"

namespace {

// One set of options serves all the commands, and each command checks for itself that the ones it
// needs are present. rest keeps the plain arguments in the order given, which is how render and
// svg tell the input from the output.
struct Args {
    std::string palette, meta, baked, contact;
    double scale = 2.0;
    int jpegQuality = 85;
    int colours = 0; // 1..256: an indexed PNG of at most that many colours
    std::vector<std::string> rest;
};

// Starts at 2 because argv[1] is the command. The range checks also turn away text that is not a
// number, as atoi and atof give 0 for it. An unknown option lands in rest, where render and svg
// stumble over the wrong count.
bool parse(int argc, char** argv, Args& a) {
    for (int i = 2; i < argc; ++i) {
        std::string s = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read a value as an
        // option. It fails when the option is the last word.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (s == "--palette") {
            if (!value(a.palette)) return false;
        } else if (s == "--meta") {
            if (!value(a.meta)) return false;
        } else if (s == "--baked") {
            if (!value(a.baked)) return false;
        } else if (s == "--contact") {
            if (!value(a.contact)) return false;
        } else if (s == "--jpeg-quality") {
            if (!value(v)) return false;
            a.jpegQuality = std::atoi(v.c_str());
            if (a.jpegQuality < 1 || a.jpegQuality > 100) return false;
        } else if (s == "--colours") {
            if (!value(v)) return false;
            a.colours = std::atoi(v.c_str());
            if (a.colours < 1 || a.colours > 256) return false;
        } else if (s == "--scale") {
            if (!value(v)) return false;
            a.scale = std::atof(v.c_str());
            if (a.scale <= 0.0) return false;
        } else {
            a.rest.push_back(s);
        }
    }
    return true;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "artbake: %s\n", message.c_str());
    return 1;
}

// The meta file is written last, so it describes a picture that is already in place. It holds one
// line of width, height and scale, such as "200 100 2".
int render(const Args& a) {
    if (a.rest.size() != 2 || a.palette.empty() || a.meta.empty()) return fail("render: bad arguments");
    artbake::Palette palette;
    std::string error;
    if (!palette.loadFile(a.palette, error)) return fail(error);
    artbake::SvgBaker baker(palette);
    artbake::SvgBaker::Result r;
    if (!baker.bake(a.rest[0], a.rest[1], a.scale, a.jpegQuality, r, error, a.colours)) return fail(error);
    std::error_code ec;
    // The error code is ignored because a missing folder shows up below, when the stream fails to
    // open and flush reports it.
    std::filesystem::create_directories(std::filesystem::path(a.meta).parent_path(), ec);
    std::ofstream meta(a.meta, std::ios::trunc);
    meta << r.width << ' ' << r.height << ' ' << r.scale << '\n';
    if (!meta.flush()) return fail("cannot write " + a.meta);
    return 0;
}

// A source as plain SVG that any program can show (the desktop's scalable icon).
int plainSvg(const Args& a) {
    if (a.rest.size() != 2 || a.palette.empty()) return fail("svg: bad arguments");
    artbake::Palette palette;
    std::string error;
    if (!palette.loadFile(a.palette, error)) return fail(error);
    auto svg = common::readWholeFile(a.rest[0]);
    if (!svg) return fail("cannot read " + a.rest[0]);
    if (!palette.substitute(*svg, error)) return fail(a.rest[0] + ": " + error);
    // The temporary file sits beside the target, so the rename stays within one folder and swaps
    // in the finished text in one step.
    const std::string tmp = a.rest[1] + ".tmp-svg";
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(a.rest[1]).parent_path(), made);
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << *svg;
        if (!out.flush()) return fail("cannot write " + a.rest[1]);
    }
    std::error_code ec;
    std::filesystem::rename(tmp, a.rest[1], ec);
    if (ec) return fail("cannot write " + a.rest[1] + ": " + ec.message());
    return 0;
}

// The steps run in this order and stop at the first failure: the lists are read before the
// manifest and the contact sheets are written.
int index(const Args& a) {
    if (a.baked.empty() || a.meta.empty() || a.contact.empty()) return fail("index: bad arguments");
    artbake::PictureIndex idx(a.baked, a.meta, a.contact);
    std::string error;
    if (!idx.readLists(a.rest, error) || !idx.writeManifest(error) || !idx.writeContactSheets(error)) {
        return fail(error);
    }
    return 0;
}

} // namespace

// Options are parsed before the command is looked at, so a bad option is reported first. With no
// arguments the command is empty and the usage line is printed. Failures end with exit code 1.
int main(int argc, char** argv) {
    Args a;
    std::string cmd = argc > 1 ? argv[1] : "";
    if (!parse(argc, argv, a)) return fail("bad arguments");
    if (cmd == "render") return render(a);
    if (cmd == "index") return index(a);
    if (cmd == "svg") return plainSvg(a);
    return fail("usage: artbake render|index|svg ...");
}
