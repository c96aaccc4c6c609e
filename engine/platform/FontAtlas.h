#pragma once
// FontAtlas: signed-distance glyphs of the regular and bold UI fonts, baked with stb_truetype into
// one single-channel bitmap as they are first needed. Distance fields scale cleanly, so one bake
// size serves every text size on screen. All metrics are in pixels at kBakeSize (the em size).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

enum class FontStyle : uint8_t { Regular, Bold };

struct GlyphInfo {
  bool visible = false;  // false for blanks (space) and glyphs that found no room in the atlas
  float advance = 0;
  // Quad around the pen position on the baseline, y up.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Atlas coordinates of the quad's corners (v = 0 is the bitmap's first row).
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct FontMetrics {
  float ascent = 0;   // above the baseline, positive
  float descent = 0;  // below the baseline, negative
  float lineGap = 0;
  float lineHeight() const { return ascent - descent + lineGap; }
};

class FontAtlas {
 public:
  static constexpr int kAtlasSize = 1024;
  static constexpr float kBakeSize = 42.0f;
  // Distance field values: 0.5 on the outline, falling to 0 at kSpread pixels outside.
  static constexpr int kSpread = 6;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  static std::filesystem::path DefaultPath(FontStyle style);
  // Loads both faces; on failure keeps nothing and explains in `error`.
  bool Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
            std::string* error);
  bool loaded() const { return faces_[0] != nullptr; }

  // The glyph, baked now if this is its first use. A character missing from the font shows as '?'.
  const GlyphInfo& Glyph(FontStyle style, char32_t codepoint);
  float Kerning(FontStyle style, char32_t left, char32_t right) const;
  const FontMetrics& metrics(FontStyle style) const;

  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Changes whenever glyphs were added, so the GPU copy knows to refresh.
  uint64_t revision() const { return revision_; }
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }
  bool full() const { return full_; }

 private:
  struct Face;
  GlyphInfo Bake(Face& face, char32_t codepoint);
  bool Reserve(int width, int height, int& x, int& y);

  std::unique_ptr<Face> faces_[2];
  std::unordered_map<uint64_t, GlyphInfo> glyphs_;
  std::vector<uint8_t> pixels_;
  uint64_t revision_ = 1;
  // Shelf packing: glyphs fill rows left to right; a new shelf opens below the tallest glyph.
  int shelfX_ = 1;
  int shelfY_ = 1;
  int shelfHeight_ = 0;
  bool full_ = false;
};
