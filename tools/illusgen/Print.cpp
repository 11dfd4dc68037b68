#include "tools/illusgen/Print.h"

#include <cstdio>
#include <fstream>

#include "tools/illusgen/Backgrounds.h"
#include "tools/illusgen/Curve.h"
#include "tools/illusgen/Mood.h"
#include "tools/illusgen/Svg.h"

namespace illus {

namespace {

// Puts a whole SVG document into `s` as a nested picture showing the part `view` of it in the
// box (x, y, w, h). Its ids get a prefix, so its gradients never meet the host's.
void embed(Svg& s, std::string doc, const std::string& prefix, double x, double y, double w, double h, const char* view,
           const char* extra = "") {
    size_t open = doc.find('>');
    if (open == std::string::npos) return;
    doc = doc.substr(open + 1);
    for (const std::string from : {"id='", "url(#"}) {
        std::string to = from + prefix;
        for (size_t at = doc.find(from); at != std::string::npos; at = doc.find(from, at + to.size()))
            doc.replace(at, from.size(), to);
    }
    char head[320];
    std::snprintf(head, sizeof head,
                  "<svg x='%.1f' y='%.1f' width='%.1f' height='%.1f' viewBox='%s' preserveAspectRatio='xMidYMid "
                  "slice'%s>",
                  x, y, w, h, view, extra);
    s.add("%s%s", head, doc.c_str());
}

struct Page {
    const char* place; // the photograph: a level's place
    const char* view;  // the part of it the photographer framed
};
// Page 1 the station, page 2 the mill stream, page 3 the market and then the rainbow: the
// same stories the three pages tell in words.
const Page kInit[3] = {{"01", "0 300 640 480"}, {"06", "560 300 640 480"}, {"03", "0 300 640 480"}};
const Page kFinal[3] = {{"01", "0 300 640 480"}, {"06", "560 300 640 480"}, {"14", "380 40 900 675"}};

// Where the page leaves room for its three lines (game pixels from the upper left corner).
struct Band {
    double y0, y1;
};
const Band kLines[3] = {{16, 80}, {104, 148}, {402, 482}};
const double kPhoto[4] = {24, 160, 306, 230}; // x, y, w, h

void page(Svg& s, const Mood& m, const Palette& palette, const Page& p, bool final, int index) {
    const double W = kPageWidth, H = kPageHeight;
    // old newsprint yellows toward the rim colour; the new edition is fresh and bright
    Colour paper = final ? m.c("ivory") : palette["cream"].mix(palette["rim"], 0.3).mix(palette["dusk_grey"], 0.15);
    Colour ink = final ? m.c("ink") : m.c("ink_soft");
    s.add("<rect width='%.0f' height='%.0f' fill='%s'/>", W, H,
          s.vgrad(paper.lighter(0.05), paper.darker(0.05)).c_str());
    // the fold across the middle and a light edge, so it reads as paper and not as a panel
    s.add("<rect x='0' y='%.0f' width='%.0f' height='14' fill='%s' opacity='0.12'/>", H / 2 - 7, W,
          palette["shadow"].hex().c_str());
    s.add("<rect x='1.5' y='1.5' width='%.0f' height='%.0f' fill='none' stroke='%s' stroke-width='3'/>", W - 3, H - 3,
          paper.darker(0.15).hex().c_str());
    const std::string rule = ink.hex();
    s.add("<path d='M24,86 H%.0f M24,91 H%.0f' stroke='%s' stroke-width='1.5'/>", W - 24, W - 24, rule.c_str());
    // small print under the masthead: the date on the left, the price on the right
    s.add("<path d='M24,97 H110 M%.0f,97 H%.0f' stroke='%s' stroke-width='3' opacity='0.45'/>", W - 90, W - 24,
          rule.c_str());
    s.add("<path d='M24,154 H%.0f' stroke='%s' stroke-width='1.2'/>", W - 24, rule.c_str());
    s.add("<path d='M24,396 H%.0f' stroke='%s' stroke-width='1.2'/>", W - 24, rule.c_str());
    // the photograph: grey and grainy while the town fades, in colour once it is back
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "p%d", index);
    if (!final) s.def("<filter id='print'><feColorMatrix type='saturate' values='0.08'/></filter>");
    s.add("<g%s>", final ? "" : " filter='url(#print)' opacity='0.92'");
    embed(s, placePicture(palette, p.place, final), prefix, kPhoto[0], kPhoto[1], kPhoto[2], kPhoto[3], p.view);
    s.add("</g>");
    s.add("<rect x='%.0f' y='%.0f' width='%.0f' height='%.0f' fill='none' stroke='%s' stroke-width='2'/>", kPhoto[0],
          kPhoto[1], kPhoto[2], kPhoto[3], rule.c_str());
    // the column beside it: lines of small print, in paragraphs
    double x0 = kPhoto[0] + kPhoto[2] + 18, x1 = W - 24;
    int line = 0;
    for (double y = kPhoto[1] + 4; y < kPhoto[1] + kPhoto[3]; y += 12, ++line) {
        if (line % 6 == 5) continue;
        double end = line % 6 == 4 ? x0 + (x1 - x0) * (0.4 + 0.1 * (line % 4)) : x1;
        s.add("<path d='M%.0f,%.0f H%.0f' stroke='%s' stroke-width='4' opacity='0.28'/>", x0, y, end, rule.c_str());
    }
    if (final) { // the special edition's gold seal in the corner
        s.add("<path d='%s' fill='%s' stroke='%s' stroke-width='2' stroke-linejoin='round'/>",
              star(W - 50, 46, 30, 22, 12, -90).c_str(), s.shade(m.c("gold"), 0.3).c_str(), m("gold_dark"));
        s.add("<path d='%s' fill='%s'/>", star(W - 50, 47, 14, 6, 5).c_str(), m("ivory"));
    }
}

bool writeNotes(const std::string& path) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    char line[200];
    o << "# Newspaper pages\n\n"
         "Written by `tools/illusgen`; edit the generator. `newspaper_1` .. `_3` (the town fading) and\n"
         "`newspaper_final_1` .. `_3` (the town reborn) are 600 x 500 game pixels, opaque. Each leaves\n"
         "three bands empty for the page's lines text1 .. text3 (game pixels from the upper left corner;\n"
         "the centre is also given as an offset from the page's centre, y up):\n\n"
         "| line | top | bottom | centre offset y |\n|---|---|---|---|\n";
    for (int i = 0; i < 3; ++i) {
        std::snprintf(line, sizeof line, "| text%d | %.0f | %.0f | %+.0f |\n", i + 1, kLines[i].y0, kLines[i].y1,
                      kPageHeight / 2 - (kLines[i].y0 + kLines[i].y1) / 2);
        o << line;
    }
    o << "\nThe bands run from x 24 to 576 (text1 is the title size, text2 a subtitle, text3 a sentence of up\n"
         "to two lines). The final editions carry a gold seal in the upper right corner, inside text1's band\n"
         "from x 514: a centred text1 stays clear of it when it is at most 420 pixels wide.\n";
    return static_cast<bool>(o);
}

// The studio's card: a single tile with a sprig on it, in a ring of the interface's teal.
void splashMark(Svg& s, const Mood& m) {
    const double cx = kSplashWidth / 2, cy = kSplashHeight / 2;
    s.add("<rect width='%.0f' height='%.0f' fill='%s'/>", kSplashWidth, kSplashHeight, m("ivory"));
    s.add("<circle cx='%.0f' cy='%.0f' r='420' fill='%s'/>", cx, cy, s.glow(m.c("gold").lighter(0.5), 0.5).c_str());
    s.add("<circle cx='%.0f' cy='%.0f' r='190' fill='none' stroke='%s' stroke-width='16'/>", cx, cy, m("teal"));
    s.add("<circle cx='%.0f' cy='%.0f' r='168' fill='none' stroke='%s' stroke-width='4'/>", cx, cy, m("gold"));
    // the tile: base block down-left, face up-right, like the tiles on the board
    double w = 150, h = 194, x = cx - w / 2 + 8, y = cy - h / 2 - 8;
    s.add("<path d='%s' fill='%s'%s/>", roundRect(x - 16, y + 16, w, h, 18).c_str(), m("cream_dark"),
          m.line(3).c_str());
    s.add("<path d='%s' fill='%s'%s/>", roundRect(x, y, w, h, 18).c_str(), s.shade(m.c("ivory"), 0.12).c_str(),
          m.line(3).c_str());
    s.add("<path d='M%.0f,%.0f C%.0f,%.0f %.0f,%.0f %.0f,%.0f' stroke='%s' stroke-width='9' fill='none' "
          "stroke-linecap='round'/>",
          x + 40, y + 160, x + 60, y + 120, x + 80, y + 80, x + 110, y + 40, m("leaf_dark"));
    for (int i = 0; i < 3; ++i) {
        double lx = x + 56 + 18 * i, ly = y + 130 - 34 * i;
        s.add("<path d='M%.0f,%.0f c-30,-6 -40,-30 -34,-40 c22,2 36,18 34,40 Z' fill='%s'%s/>", lx, ly,
              s.shade(m.c("leaf"), 0.3).c_str(), m.line(2.5).c_str());
        s.add("<path d='M%.0f,%.0f c30,-2 44,-26 40,-38 c-24,0 -40,16 -40,38 Z' fill='%s'%s/>", lx + 6, ly - 8,
              s.shade(m.c("jade"), 0.3).c_str(), m.line(2.5).c_str());
    }
    s.add("<circle cx='%.0f' cy='%.0f' r='10' fill='%s'%s/>", x + 112, y + 38, m("coral"), m.line(2).c_str());
}

// The title card: the valley of the main menu with the game's name on a cream banner.
void splashTitle(Svg& s, const Mood& m, const Palette& palette) {
    embed(s, placePicture(palette, "menu", true), "t", 0, 0, kSplashWidth, kSplashHeight, "0 120 1280 720");
    const double cx = kSplashWidth / 2;
    s.add("<path d='%s' fill='%s' opacity='0.25' transform='translate(-6 8)'/>",
          roundRect(cx - 330, 150, 660, 170, 40).c_str(), palette["shadow"].hex().c_str());
    s.add("<path d='%s' fill='%s'%s/>", roundRect(cx - 330, 150, 660, 170, 40).c_str(),
          s.shade(m.c("cream"), 0.12).c_str(), m.line(3).c_str());
    s.add("<path d='%s' fill='none' stroke='%s' stroke-width='3'/>", roundRect(cx - 314, 166, 628, 138, 30).c_str(),
          m("gold"));
    s.add("<text x='%.0f' y='270' font-family='Comfortaa' font-weight='bold' font-size='104' text-anchor='middle' "
          "fill='%s'>Mossbrook</text>",
          cx, m("teal_deep"));
    for (int i = 0; i < 5; ++i) { // a row of little tiles under the name
        double x = cx - 110 + i * 46;
        s.add("<path d='%s' fill='%s'%s/>", roundRect(x - 4, 334, 34, 44, 6).c_str(), m("cream_dark"),
              m.line(2).c_str());
        s.add("<path d='%s' fill='%s'%s/>", roundRect(x, 330, 34, 44, 6).c_str(), m("ivory"), m.line(2).c_str());
        static const char* dots[] = {"coral", "leaf", "sky_deep", "gold", "coral"};
        s.add("<circle cx='%.0f' cy='352' r='9' fill='%s'%s/>", x + 17, m(dots[i]), m.line(1.5).c_str());
    }
}

} // namespace

int writePrints(const Palette& palette, const std::string& artDir) {
    int written = 0;
    for (bool final : {false, true}) {
        Mood mood(palette, final);
        for (int i = 0; i < 3; ++i) {
            Svg svg(kPageWidth, kPageHeight);
            page(svg, mood, palette, final ? kFinal[i] : kInit[i], final, i);
            std::string name = std::string(final ? "newspaper_final_" : "newspaper_") + std::to_string(i + 1);
            written += svg.save(artDir + "/gfx/ui/" + name + ".svg");
        }
    }
    if (!writeNotes(artDir + "/gfx/ui/NEWSPAPERS.md")) std::fprintf(stderr, "illusgen: cannot write the page notes\n");
    Mood done(palette, true);
    {
        Svg svg(kSplashWidth, kSplashHeight);
        splashMark(svg, done);
        written += svg.save(artDir + "/splash/splash1.svg");
    }
    {
        Svg svg(kSplashWidth, kSplashHeight);
        splashTitle(svg, done, palette);
        written += svg.save(artDir + "/splash/splash2.svg");
    }
    return written;
}

} // namespace illus
