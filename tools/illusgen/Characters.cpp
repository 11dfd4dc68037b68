/*
 * Draws six character portraits and saves each as its own SVG file. Each drawing function first
 * sets the skin and head geometry on the Figure it is given, then adds body, neck, head, hair and
 * face from back to front. SVG paints in document order, so the order of the calls decides what
 * covers what. All portraits are drawn looking right, and writeCharacters mirrors those that
 * should look left. The colours come from one Mood shared by the whole cast, while each portrait
 * gets a fresh Svg and Figure.
 */
#include "tools/illusgen/Characters.h"

#include <cmath>

#include "tools/illusgen/Curve.h"
#include "tools/illusgen/Figure.h"
#include "tools/illusgen/Mood.h"
#include "tools/illusgen/Svg.h"

namespace illus {

namespace {

void odile(Figure& f) {
    const Mood& m = f.m;
    f.skin = m.c("cream").mix(m.c("coral"), 0.22);
    // Only the head's vertical position is set here, so cx, rx and ry keep the values the Figure
    // starts with.
    f.cy = 232;
    f.torso(m.c("sky").mix(m.c("sky_deep"), 0.35), 380, 180);
    // apron with flour
    f.s.add("<path d='M120,600 L138,420 Q205,400 272,420 L290,600 Z' fill='%s'%s/>", f.fill(m.c("ivory")).c_str(),
            f.ink().c_str());
    // The remainders scatter the specks without a random source, so every run gives the same
    // picture. For i = 4, x is 150 + 188 mod 110 = 228, y is 440 + 116 mod 100 = 456 and the
    // radius is 3.5. Specks stay within x 150 to 260 and y 440 to 540, which is on the apron.
    for (int i = 0; i < 14; ++i)
        f.s.add("<circle cx='%.0f' cy='%.0f' r='%.1f' fill='%s' opacity='0.8'/>", 150 + std::fmod(i * 47.0, 110),
                440 + std::fmod(i * 29.0, 100), 2.5 + (i % 3), m("cream_dark"));
    f.s.add("<rect x='170' y='470' width='70' height='40' rx='6' fill='%s'%s/>", m("cream"), f.ink(2.5).c_str());
    f.neck(300, 372, 56);
    // coral scarf
    f.s.add("<path d='M140,372 Q205,410 275,368 Q282,392 262,404 Q205,432 148,400 Z' fill='%s'%s/>",
            f.fill(m.c("coral")).c_str(), f.ink().c_str());
    f.s.add("<path d='M230,400 l26,60 l16,-8 l-12,-56 Z' fill='%s'%s/>", m("coral_dark"), f.ink(2.5).c_str());
    f.head();
    // grey hair and bun
    Colour hair = m.c("dusk_grey").lighter(0.3);
    // The bun goes in before the main hair, whose upper edge then overlaps the bun's lower part
    // and makes it sit behind the crown.
    f.s.add("<circle cx='170' cy='112' r='44' fill='%s'%s/>", f.fill(hair).c_str(), f.ink().c_str());
    f.s.add("<path d='M112,236 C100,150 150,120 210,124 C262,126 300,160 296,200 C270,170 230,160 200,172 C170,182 "
            "140,200 126,250 Z' "
            "fill='%s'%s/>",
            f.fill(hair).c_str(), f.ink().c_str());
    f.s.add("<path d='M150,116 q20,-20 40,0' stroke='%s' stroke-width='3' fill='none'/>",
            hair.darker(0.3).hex().c_str());
    f.eyes(1, m.c("sky_deep"));
    f.brows(hair.darker(0.35), 4);
    f.nose();
    f.cheeks(0.45);
    f.smile(46, true);
    // a dab of flour on the cheek
    f.s.add("<ellipse cx='150' cy='268' rx='10' ry='6' fill='%s' opacity='0.9'/>", m("ivory"));
}

void pip(Figure& f) {
    const Mood& m = f.m;
    f.skin = m.c("cream").mix(m.c("coral"), 0.18);
    f.cx = 210;
    f.cy = 280;
    f.rx = 86;
    f.ry = 90;
    // Lifts the torso, collar, buttons and neck by 28 units without touching their coordinates:
    // the first button, written at y 515, shows at 487. The group has to close before head(), or
    // the head would rise too and the gap to the body would stay the same.
    f.s.add("<g transform='translate(0 -28)'>");
    f.torso(m.c("gold"), 430, 150);
    // raincoat collar, buttons, pocket
    f.s.add("<path d='M150,440 L205,500 L260,440 L240,430 L205,470 L170,430 Z' fill='%s'%s/>", m("gold_dark"),
            f.ink(2.5).c_str());
    for (int i = 0; i < 2; ++i)
        f.s.add("<circle cx='205' cy='%d' r='7' fill='%s'%s/>", 515 + i * 30, m("teal_deep"), f.ink(2).c_str());
    f.neck(360, 430, 46);
    f.s.add("</g>");
    f.head();
    // hair tuft and green cap with its brim toward where he looks
    f.s.add("<path d='M130,252 q-6,-40 20,-56 l10,20 q6,-18 20,-16 Z' fill='%s'%s/>", m("coral_dark"),
            f.ink(2.5).c_str());
    f.s.add("<path d='M118,230 C112,160 170,168 210,168 C260,168 300,180 302,226 Z' fill='%s'%s/>",
            f.fill(m.c("leaf")).c_str(), f.ink().c_str());
    f.s.add("<path d='M236,222 Q300,206 338,228 Q300,240 240,236 Z' fill='%s'%s/>", m("leaf_dark"), f.ink().c_str());
    f.s.add("<circle cx='200' cy='172' r='9' fill='%s'%s/>", m("leaf_dark"), f.ink(2).c_str());
    f.eyes(0, m.c("leaf_dark"));
    f.brows(m.c("coral_dark"), 8);
    f.nose();
    // Cheeks come first so that the freckles lie on top of them. The freckles form two groups of
    // four, at x 186 to 216 and, 62 further right, at 248 to 278, with y alternating between 306
    // and 313.
    f.cheeks(0.35);
    // freckles
    for (int i = 0; i < 8; ++i)
        f.s.add("<circle cx='%.0f' cy='%.0f' r='2.2' fill='%s'/>", 186 + (i % 4) * 10.0 + (i > 3 ? 62 : 0),
                306 + (i % 2) * 7.0, m("coral_dark"));
    f.smile(50, true);
}

void bram(Figure& f) {
    const Mood& m = f.m;
    f.skin = m.c("rim").mix(m.c("coral"), 0.22).lighter(0.1);
    f.cy = 200;
    f.rx = 84;
    f.ry = 108;
    f.s.add("<g transform='translate(0 -26)'>");
    f.torso(m.c("ivory").darker(0.05), 360, 175);
    // teal waistcoat
    f.s.add("<path d='M92,600 C92,460 110,390 150,372 L205,470 L260,372 C300,390 318,460 318,600 Z' fill='%s'%s/>",
            f.fill(m.c("teal")).c_str(), f.ink().c_str());
    // Buttons at y 492, 516 and 540. The first starts at 486, clear of the medallion below, whose
    // lower edge is at 452 + 20 = 472.
    for (int i = 0; i < 3; ++i)
        f.s.add("<circle cx='205' cy='%d' r='6' fill='%s'%s/>", 492 + i * 24, m("gold"), f.ink(2).c_str());
    // chain of office
    f.s.add("<path d='M140,378 Q205,470 270,378' stroke='%s' stroke-width='9' fill='none' stroke-dasharray='10 4'/>",
            m("gold_dark"));
    f.s.add("<circle cx='205' cy='452' r='20' fill='%s'%s/>", f.fill(m.c("gold")).c_str(), f.ink().c_str());
    // Uses the medallion's own centre, so the two must move together. The string from star() is a
    // temporary that lives until the end of this statement, long enough for add() to read it.
    f.s.add("<path d='%s' fill='%s'/>", star(205, 452, 10, 4.5, 5).c_str(), m("gold_dark"));
    f.neck(290, 362, 54);
    f.s.add("<path d='M172,362 L205,392 L238,362' fill='%s'%s/>", m("ivory"), f.ink(2.5).c_str());
    f.s.add("</g>");
    f.head();
    Colour hair = m.c("ink_soft").mix(m.c("dusk_grey"), 0.4);
    f.s.add("<path d='M122,200 C110,110 160,88 212,90 C262,92 296,120 290,170 C270,140 236,126 200,130 C160,134 "
            "136,160 132,214 Z' "
            "fill='%s'%s/>",
            f.fill(hair).c_str(), f.ink().c_str());
    f.eyes(2, m.c("sky_deep"));
    f.brows(hair.darker(0.2), 0);
    f.nose();
    // moustache
    f.s.add("<path d='M188,262 q22,-22 50,-6 q26,-16 52,6 q-6,24 -30,18 q-12,-4 -22,-8 q-12,8 -26,8 q-22,0 -24,-18 Z' "
            "fill='%s'%s/>",
            hair.hex().c_str(), f.ink(2.5).c_str());
    // The mouth follows the moustache so that it is painted over it; the other way round the
    // moustache would hide it where they meet.
    f.smile(34, false);
    f.cheeks(0.2);
}

void nell(Figure& f) {
    const Mood& m = f.m;
    f.skin = m.c("rim").mix(m.c("coral_dark"), 0.35).darker(0.12);
    f.cy = 236;
    f.rx = 86;
    f.ry = 98;
    f.s.add("<g transform='translate(0 -16)'>");
    f.torso(m.c("coral").lighter(0.25), 380, 165);
    // dungarees with straps
    f.s.add("<path d='M110,600 L128,450 H282 L300,600 Z' fill='%s'%s/>", f.fill(m.c("sky_deep")).c_str(),
            f.ink().c_str());
    f.s.add("<path d='M150,452 L140,388 M260,452 L270,388' stroke='%s' stroke-width='16'/>", m("sky_deep"));
    f.s.add("<rect x='175' y='470' width='60' height='40' rx='5' fill='%s'%s/>", m("sky_deep"), f.ink(2.5).c_str());
    // The buttons share their x values, 150 and 260, with the lower ends of the straps, and cover
    // those ends at y 452.
    for (int x : {150, 260}) f.s.add("<circle cx='%d' cy='454' r='6' fill='%s'%s/>", x, m("gold"), f.ink(2).c_str());
    f.neck(300, 378, 50);
    f.s.add("</g>");
    // braid falling over the shoulder
    Colour hair = m.c("ink").mix(m.c("coral_dark"), 0.25);
    // The links are 34 apart but 44 high, so neighbours overlap by 10 and read as one braid,
    // drifting left from x 134 to 126. The braid is outside the shifted group, and it comes before
    // head() so that the head covers it where they meet.
    for (int i = 0; i < 5; ++i)
        f.s.add("<ellipse cx='%d' cy='%d' rx='18' ry='22' fill='%s'%s/>", 134 - i * 2, 300 + i * 34,
                f.fill(hair).c_str(), f.ink(2.5).c_str());
    f.s.add("<path d='M124,470 l-8,20 l20,0 Z' fill='%s'/>", m("leaf"));
    f.head();
    f.s.add("<path d='M118,240 C110,170 150,150 205,150 C250,150 290,168 296,210 C260,186 200,180 150,200 C136,210 "
            "128,226 126,250 Z' "
            "fill='%s'%s/>",
            f.fill(hair).c_str(), f.ink().c_str());
    // straw hat
    f.s.add("<ellipse cx='212' cy='156' rx='148' ry='30' fill='%s'%s/>", f.fill(m.c("gold").lighter(0.3)).c_str(),
            f.ink().c_str());
    f.s.add("<path d='M140,154 C140,90 280,90 282,154 Z' fill='%s'%s/>", f.fill(m.c("gold").lighter(0.2)).c_str(),
            f.ink().c_str());
    // The hat band repeats the crown's base at y 154 and nearly its full width there, so a change
    // to the crown's path needs the same change here.
    f.s.add("<path d='M142,140 Q212,124 281,140 L282,154 Q212,140 141,154 Z' fill='%s'/>", m("leaf"));
    f.eyes(0, m.c("leaf_dark"));
    f.brows(hair, 6);
    f.nose();
    f.cheeks(0.3);
    f.smile(40, true);
    // the trowel, held up
    f.arm(m.c("coral").lighter(0.25), 300, 440, 342, 380);
    // The handle starts near the last point given to arm(), 342,380, and the blade is painted over
    // the handle's upper end. All three use fixed coordinates, so they have to be moved together.
    f.s.add("<path d='M336,372 L352,300' stroke='%s' stroke-width='10' stroke-linecap='round'/>", m("coral_dark"));
    f.s.add("<path d='M340,306 C326,270 350,232 372,224 C382,250 378,288 360,312 Z' fill='%s'%s/>",
            f.fill(m.c("dusk_grey").lighter(0.3)).c_str(), f.ink().c_str());
}

void ivo(Figure& f) {
    const Mood& m = f.m;
    f.skin = m.c("cream").mix(m.c("coral"), 0.3);
    f.cy = 226;
    f.rx = 94;
    f.ry = 100;
    Colour navy = m.c("sky_deep").mix(m.c("ink"), 0.45);
    f.torso(navy, 370, 190);
    // coat lapels and brass buttons
    f.s.add(
        "<path d='M150,378 L200,470 L170,560 M260,378 L212,470 L242,560' stroke='%s' stroke-width='4' fill='none'/>",
        m("ink"));
    // Two columns of three buttons, at x 176 and 236 and at y 480, 510 and 540.
    for (int i = 0; i < 3; ++i)
        for (int x : {176, 236})
            f.s.add("<circle cx='%d' cy='%d' r='7' fill='%s'%s/>", x, 480 + i * 30, m("gold"), f.ink(2).c_str());
    f.neck(300, 368, 60);
    f.head();
    // big beard
    Colour beard = m.c("rim").mix(m.c("ink_soft"), 0.35);
    f.s.add("<path d='M118,228 C116,300 150,352 212,356 C272,352 300,300 302,230 C290,262 266,270 240,272 C220,262 "
            "200,262 182,272 "
            "C152,270 130,258 118,228 Z' fill='%s'%s/>",
            f.fill(beard).c_str(), f.ink().c_str());
    // This stroke is the mouth, drawn over the beard in place of a smile() call, just as the
    // circle further down replaces nose(). Both have fixed coordinates and do not follow a change
    // of cy.
    f.s.add("<path d='M212,278 q20,14 40,0' stroke='%s' stroke-width='4' fill='none' stroke-linecap='round'/>",
            m("coral_dark"));
    // knitted cap
    f.s.add("<path d='M108,190 C100,100 160,84 212,84 C270,84 318,110 314,190 Z' fill='%s'%s/>",
            f.fill(m.c("coral")).c_str(), f.ink().c_str());
    f.s.add("<rect x='102' y='166' width='218' height='36' rx='16' fill='%s'%s/>", f.fill(m.c("coral_dark")).c_str(),
            f.ink().c_str());
    // Nine ribs from x 120 to 296 and y 172 to 196, which keeps them inside the band's rectangle
    // of x 102 to 320 and y 166 to 202.
    for (int i = 0; i < 9; ++i)
        f.s.add("<path d='M%d,172 v24' stroke='%s' stroke-width='2'/>", 120 + i * 22, m("coral"));
    f.s.add("<circle cx='212' cy='80' r='16' fill='%s'%s/>", m("ivory"), f.ink(2.5).c_str());
    f.eyes(1, m.c("sky_deep"));
    f.brows(beard.darker(0.2), -9); // below the cap's band
    // a ruddy nose
    f.s.add("<circle cx='242' cy='252' r='13' fill='%s'%s/>", m.c("coral").lighter(0.2).hex().c_str(),
            f.ink(2.5).c_str());
    f.cheeks(0.4);
}

void suri(Figure& f) {
    const Mood& m = f.m;
    f.skin = m.c("rim").mix(m.c("ink_soft"), 0.35);
    f.cy = 228;
    f.rx = 86;
    f.ry = 100;
    f.s.add("<g transform='translate(0 -24)'>");
    f.torso(m.c("jade").darker(0.2), 380, 170);
    // the star shawl
    f.s.add("<path d='M40,600 C50,450 100,390 150,380 L205,470 L260,380 C310,390 360,450 370,600 Z' fill='%s'%s/>",
            f.fill(m.c("teal_deep")).c_str(), f.ink().c_str());
    const double stars[][2] = {{90, 500},  {140, 440}, {120, 540}, {300, 470},
                               {260, 530}, {330, 540}, {180, 520}, {240, 420}};
    // The loop takes its count from the array, so adding a pair adds a star. The positions are in
    // the shifted group's coordinates: the star at y 520 shows at 496.
    for (const auto& p : stars) f.s.add("<path d='%s' fill='%s'/>", star(p[0], p[1], 11, 4.5, 5).c_str(), m("gold"));
    f.neck(300, 378, 50);
    f.s.add("</g>");
    f.head();
    Colour hair = m.c("dusk_grey").lighter(0.45);
    f.s.add("<path d='M110,300 C90,180 130,120 205,120 C270,120 310,160 304,224 C290,190 262,172 240,170 C200,168 "
            "160,180 150,214 "
            "C140,250 140,290 150,320 Z' fill='%s'%s/>",
            f.fill(hair).c_str(), f.ink().c_str());
    // The eyes must precede the glasses, whose lenses are laid over them at an opacity of 0.18 and
    // so let them show through.
    f.eyes(0, m.c("ink_soft"));
    // round glasses
    for (double dx : {-0.08, 0.56})
        f.s.add("<circle cx='%.0f' cy='%.0f' r='24' fill='%s' fill-opacity='0.18'%s/>", f.cx + f.rx * dx, f.cy,
                m("sky"), f.ink(3.5).c_str());
    // The bridge starts 22 right of the first lens's centre, just inside its radius of 24, and
    // runs 26 further, past the near edge of the second lens. The lens centres are 0.64 * 86,
    // about 55, apart, so a different rx would change the gap it has to span.
    f.s.add("<path d='M%.0f,%.0f q14,-8 26,0' stroke='%s' stroke-width='3.5' fill='none'/>", f.cx + f.rx * -0.08 + 22,
            f.cy - 4, m("ink"));
    f.brows(hair.darker(0.3), 12);
    f.nose();
    f.smile(32, false);
    f.cheeks(0.25);
}

} // namespace

// Returns the number of files saved, 6 when all succeed. A failed save is left out of the count
// and does not stop the remaining portraits.
int writeCharacters(const Palette& palette, const std::string& artDir) {
    struct Who {
        const char* nn;
        void (*draw)(Figure&);
        bool facesRight;
    };
    // The two-digit text becomes the end of the file name, so it must be unique, or a later
    // portrait would overwrite an earlier one.
    const Who cast[] = {{"01", odile, false}, {"02", pip, true},  {"03", bram, false},
                        {"04", nell, true},   {"05", ivo, false}, {"06", suri, false}};
    int written = 0;
    Mood mood(palette, true);
    for (const Who& w : cast) {
        Svg svg(kCharacterWidth, kCharacterHeight);
        // The scale turns x into -x and the translation brings it back onto the canvas, so x ends
        // up at width - x and the left edge becomes the right one. Without the translation the
        // picture would lie entirely at negative x.
        if (!w.facesRight) svg.add("<g transform='translate(%.0f 0) scale(-1 1)'>", kCharacterWidth);
        Figure f{svg, mood, {}};
        w.draw(f);
        // Must test the same condition as the opening tag and come before save(), otherwise the
        // file's tags would not balance.
        if (!w.facesRight) svg.add("</g>");
        if (svg.save(artDir + "/gfx/character/00_character_dialog_" + w.nn + ".svg")) ++written;
    }
    return written;
}

} // namespace illus
