/*
 * Turns simple drawing calls into SVG elements appended to the document behind s, in call order,
 * so a later shape covers an earlier one. Filled shapes take their fill from s.shade and their
 * outline from the mood, while flat, stroke and shine use plain colours.
 */
#include "tools/illusgen/Pen.h"

namespace illus {

// A line of 0 or less leaves the outline out altogether. The path text sits inside single quotes,
// so d must not contain one.
void Pen::shape(const std::string& d, const Colour& fill, double line) {
    s.add("<path d='%s' fill='%s'%s/>", d.c_str(), s.shade(fill, 0.22).c_str(), line > 0 ? m.line(line).c_str() : "");
}

void Pen::flat(const std::string& d, const Colour& fill, double opacity) {
    s.add("<path d='%s' fill='%s' opacity='%.2f'/>", d.c_str(), fill.hex().c_str(), opacity);
}

void Pen::stroke(const std::string& d, const Colour& colour, double width) {
    s.add("<path d='%s' fill='none' stroke='%s' stroke-width='%.1f' stroke-linecap='round' stroke-linejoin='round'/>",
          d.c_str(), colour.hex().c_str(), width);
}

void Pen::circle(double cx, double cy, double r, const Colour& fill, double line) {
    s.add("<circle cx='%.1f' cy='%.1f' r='%.1f' fill='%s'%s/>", cx, cy, r, s.shade(fill, 0.22).c_str(),
          line > 0 ? m.line(line).c_str() : "");
}

void Pen::ellipse(double cx, double cy, double rx, double ry, const Colour& fill, double line) {
    s.add("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='%s'%s/>", cx, cy, rx, ry, s.shade(fill, 0.22).c_str(),
          line > 0 ? m.line(line).c_str() : "");
}

void Pen::rect(double x, double y, double w, double h, double r, const Colour& fill, double line) {
    s.add("<rect x='%.1f' y='%.1f' width='%.1f' height='%.1f' rx='%.1f' fill='%s'%s/>", x, y, w, h, r,
          s.shade(fill, 0.22).c_str(), line > 0 ? m.line(line).c_str() : "");
}

void Pen::shine(double cx, double cy, double rx, double ry, double opacity) {
    s.add("<ellipse cx='%.1f' cy='%.1f' rx='%.1f' ry='%.1f' fill='%s' opacity='%.2f'/>", cx, cy, rx, ry,
          m.palette()["light"].hex().c_str(), opacity);
}

// The text goes in as an argument and not as the format, so a percent sign in it, as in
// width='50%', stays as it is.
void Pen::raw(const std::string& text) { s.add("%s", text.c_str()); }

} // namespace illus
