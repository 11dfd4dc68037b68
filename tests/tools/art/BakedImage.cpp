#include "BakedImage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

bool BakedImage::load(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  // cairo hands out premultiplied ARGB32 in native order; undo the premultiplication so the
  // checks see the colours the artist wrote.
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                     cairo_image_surface_get_width(s),
                                                     cairo_image_surface_get_height(s));
  cairo_t* cr = cairo_create(argb);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  cairo_surface_flush(argb);
  mW = cairo_image_surface_get_width(argb);
  mH = cairo_image_surface_get_height(argb);
  const int stride = cairo_image_surface_get_stride(argb);
  const unsigned char* data = cairo_image_surface_get_data(argb);
  mPixels.assign(static_cast<size_t>(mW) * mH, Pixel{});
  for (int y = 0; y < mH; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < mW; ++x) {
      const uint32_t p = row[x];
      Pixel px;
      px.a = (p >> 24) & 255;
      if (px.a > 0) {
        const double k = 255.0 / px.a;
        px.r = std::min(255.0, ((p >> 16) & 255) * k);
        px.g = std::min(255.0, ((p >> 8) & 255) * k);
        px.b = std::min(255.0, (p & 255) * k);
      }
      mPixels[static_cast<size_t>(y) * mW + x] = px;
    }
  }
  cairo_surface_destroy(argb);
  return mW > 0 && mH > 0;
}

double BakedImage::borderAlpha() const {
  double m = 0;
  for (int x = 0; x < mW; ++x) m = std::max({m, at(x, 0).a, at(x, mH - 1).a});
  for (int y = 0; y < mH; ++y) m = std::max({m, at(0, y).a, at(mW - 1, y).a});
  return m;
}

double BakedImage::maxAlpha() const {
  double m = 0;
  for (const auto& p : mPixels) m = std::max(m, p.a);
  return m;
}

double BakedImage::minAlpha() const {
  double m = 255;
  for (const auto& p : mPixels) m = std::min(m, p.a);
  return m;
}

double BakedImage::meanLuminance() const {
  double sum = 0;
  size_t n = 0;
  for (const auto& p : mPixels) {
    if (p.a < 128) continue;
    sum += 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
    ++n;
  }
  return n == 0 ? 0 : sum / static_cast<double>(n);
}

double BakedImage::meanSaturation() const {
  double sum = 0;
  size_t n = 0;
  for (const auto& p : mPixels) {
    if (p.a < 128) continue;
    sum += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
    ++n;
  }
  return n == 0 ? 0 : sum / static_cast<double>(n);
}

double BakedImage::difference(const BakedImage& other) const {
  if (other.mW != mW || other.mH != mH || mPixels.empty()) return 1e9;
  double sum = 0;
  for (size_t i = 0; i < mPixels.size(); ++i) {
    const Pixel& a = mPixels[i];
    const Pixel& b = other.mPixels[i];
    const double wa = a.a / 255.0, wb = b.a / 255.0;
    sum += std::abs(a.r * wa - b.r * wb) + std::abs(a.g * wa - b.g * wb) +
           std::abs(a.b * wa - b.b * wb) + std::abs(a.a - b.a);
  }
  return sum / (4.0 * static_cast<double>(mPixels.size()));
}
