/*
 * Splits a whitespace-separated list of picture paths at each draw and asks the texture store to
 * prefetch them, leaving the frame signature untouched.
 */
#include "engine/present/PictureReadAhead.h"

#include <sstream>

namespace engine {

void PictureReadAhead::describe(ComponentFields<PictureReadAhead>& f) {
    describeBase(f);
    f.field("pictures", &PictureReadAhead::pictures);
}

void PictureReadAhead::draw(DrawContext& ctx) {
    std::istringstream in(pictures);
    for (std::string picture; in >> picture;) ctx.renderer.textures().prefetch(picture);
}

void PictureReadAhead::addToSignature(FrameSignature&) const {} // nothing to see

} // namespace engine
