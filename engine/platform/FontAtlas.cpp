/*
 * Loads two TrueType faces and turns their characters into distance-field bitmaps packed into one
 * square image. Glyph() looks in the cache first; on a miss, Bake() renders the character, asks
 * Reserve() for a free rectangle and copies the pixels there. Results are cached even when blank
 * or out of room, so a character is baked at most once per Load(). Load() resets the cache, the
 * pixels and the packing position together, because cached coordinates refer to places in the
 * image. The revision number rises when the pixels change.
 */
#include "engine/platform/FontAtlas.h"

#include <stb_truetype.h>

#include <cstring>
#include <fstream>
#include <iterator>

struct FontAtlas::Face {
  // `info` points into this buffer, so the bytes must stay unchanged for as long as the face is in
  // use.
  std::vector<unsigned char> data;  // stb_truetype reads the file in place
  stbtt_fontinfo info{};
  float scale = 1.0f;
  FontMetrics metrics;
};

namespace {

// The byte value on the outline. With a spread of 6 the field changes by 128 / 6, about 21.3, per
// pixel: 3 pixels outside gives 64, 3 inside gives 192.
constexpr unsigned char kOnEdge = 128;

// The style sits above the 32 bits of the codepoint, so the two faces cannot collide: bold 'A' is
// 0x100000041.
uint64_t GlyphKey(FontStyle style, char32_t codepoint) {
  return (static_cast<uint64_t>(style) << 32) | static_cast<uint64_t>(codepoint);
}

// An empty file counts as a failure, so the font parser gets at least one byte.
bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

}  // namespace

FontAtlas::FontAtlas() : pixels_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {}
// Defined here because destroying the unique_ptrs needs the complete Face type, which the header
// only declares.
FontAtlas::~FontAtlas() = default;

std::filesystem::path FontAtlas::DefaultPath(FontStyle style) {
  return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool FontAtlas::Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                     std::string* error) {
  // Both faces are built in locals first, so a failure on either one returns before any member has
  // changed.
  std::unique_ptr<Face> loaded[2];
  const std::filesystem::path* paths[2] = {&regular, &bold};
  for (int i = 0; i < 2; ++i) {
    auto face = std::make_unique<Face>();
    if (!ReadFile(*paths[i], face->data)) {
      if (error) *error = "cannot read font " + paths[i]->string();
      return false;
    }
    // Index 0 picks the first font when the file is a collection; a negative offset means the data
    // is not a recognised font.
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
      if (error) *error = "not a TrueType font: " + paths[i]->string();
      return false;
    }
    // Converts font units to pixels at the bake size. With 2048 units per em the scale is 42 /
    // 2048, so an advance of 1024 units becomes 21 pixels.
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    face->metrics = {ascent * face->scale, descent * face->scale, gap * face->scale};
    loaded[i] = std::move(face);
  }
  faces_[0] = std::move(loaded[0]);
  faces_[1] = std::move(loaded[1]);
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  full_ = false;
  ++revision_;
  return true;
}

const FontMetrics& FontAtlas::metrics(FontStyle style) const {
  static const FontMetrics none;
  const Face* face = faces_[static_cast<int>(style)].get();
  return face ? face->metrics : none;
}

float FontAtlas::Kerning(FontStyle style, char32_t left, char32_t right) const {
  const Face* face = faces_[static_cast<int>(style)].get();
  if (!face) return 0.0f;
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&face->info, static_cast<int>(left),
                                                          static_cast<int>(right))) *
         face->scale;
}

// The reference stays valid while other glyphs are added, since unordered_map does not move its
// elements, but Load() clears the map and invalidates it.
const GlyphInfo& FontAtlas::Glyph(FontStyle style, char32_t codepoint) {
  static const GlyphInfo none;
  Face* face = faces_[static_cast<int>(style)].get();
  if (!face) return none;
  const uint64_t key = GlyphKey(style, codepoint);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // Glyph index 0 means the font lacks the character. '?' is exempt, which ends the recursion even
  // in a font without one. The copy stored under the missing character's key shares the atlas area
  // of '?' and takes no extra room.
  if (codepoint != U'?' && stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint)) == 0) {
    const GlyphInfo fallback = Glyph(style, U'?');
    return glyphs_.emplace(key, fallback).first->second;
  }
  return glyphs_.emplace(key, Bake(*face, codepoint)).first->second;
}

GlyphInfo FontAtlas::Bake(Face& face, char32_t codepoint) {
  GlyphInfo glyph;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(codepoint), &advance, &bearing);
  glyph.advance = static_cast<float>(advance) * face.scale;

  int width = 0, height = 0, xoff = 0, yoff = 0;
  // The bitmap and its offsets include kSpread pixels of padding on each side, so the quad is
  // larger than the visible outline and leaves room for the falloff.
  unsigned char* sdf =
      stbtt_GetCodepointSDF(&face.info, face.scale, static_cast<int>(codepoint), kSpread, kOnEdge,
                            static_cast<float>(kOnEdge) / kSpread, &width, &height, &xoff, &yoff);
  if (!sdf) return glyph;  // a blank: advance only
  int x = 0, y = 0;
  if (Reserve(width, height, x, y)) {
    for (int row = 0; row < height; ++row) {
      // Copied row by row because the source rows are `width` bytes apart and the atlas rows
      // kAtlasSize apart.
      std::memcpy(&pixels_[static_cast<size_t>(y + row) * kAtlasSize + static_cast<size_t>(x)],
                  sdf + static_cast<size_t>(row) * static_cast<size_t>(width),
                  static_cast<size_t>(width));
    }
    glyph.visible = true;
    // stb's offsets are y down from the baseline; ours are y up.
    glyph.x0 = static_cast<float>(xoff);
    glyph.x1 = static_cast<float>(xoff + width);
    // With yoff = -36 and height = 40 the quad runs from y1 = 36 above the baseline to y0 = -4
    // below it.
    glyph.y1 = static_cast<float>(-yoff);
    glyph.y0 = static_cast<float>(-yoff - height);
    constexpr float inv = 1.0f / kAtlasSize;
    glyph.u0 = static_cast<float>(x) * inv;
    glyph.u1 = static_cast<float>(x + width) * inv;
    glyph.v0 = static_cast<float>(y + height) * inv;  // bottom edge of the quad
    glyph.v1 = static_cast<float>(y) * inv;           // top edge
    ++revision_;
  }
  stbtt_FreeSDF(sdf, nullptr);
  return glyph;
}

bool FontAtlas::Reserve(int width, int height, int& x, int& y) {
  constexpr int kGap = 1;
  // A glyph too large even for an empty atlas is refused without marking the atlas as full.
  if (width + 2 * kGap > kAtlasSize || height + 2 * kGap > kAtlasSize) return false;
  // At shelfX_ = 1000 a 30 pixel glyph would end past 1024, so a new shelf opens. If the old one
  // began at 1 and was 40 high, the new one begins at 42. The gap keeps texture filtering from
  // mixing neighbours.
  if (shelfX_ + width + kGap > kAtlasSize) {
    shelfY_ += shelfHeight_ + kGap;
    shelfX_ = kGap;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + kGap > kAtlasSize) {
    // Stays set until the next Load(), although a lower or narrower glyph may still find room
    // later.
    full_ = true;
    return false;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kGap;
  if (height > shelfHeight_) shelfHeight_ = height;
  return true;
}
