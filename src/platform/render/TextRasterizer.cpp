/*
 * Turns a text request into a picture, or just its measured size, using HarfBuzz to shape and
 * FreeType to draw. The text is split into styled spans, then into word, space and break tokens
 * whose glyphs are shaped once per trial size; the tokens are then gathered into lines. Measure
 * and Rasterize share this layout, including the search for a smaller size that fits. The faces
 * are shared and keep the last pixel size set on them, so code that shapes, reads metrics or draws
 * has to set the size first.
 */
#include "platform/render/TextRasterizer.h"

#include "platform/render/RichText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velmora::render {

namespace {

// Once `font` is set it owns the reference to `face`. pixelSize is the size last set on both, 0
// before the first use.
struct Face {
  FT_Face face = nullptr;
  hb_font_t* font = nullptr;
  int pixelSize = 0;
};

// The index is valid only in this glyph's own face, so the two must stay together. Advance and
// offset are in pixels, with the offset's y pointing up.
struct Glyph {
  Face* face = nullptr; // the token's face, or the fallback for characters it lacks
  unsigned index = 0;
  float advance = 0.0f;
  glm::vec2 offset{0.0f};
};

// A word, a run of spaces or a line break, shaped in one style.
struct Token {
  enum class Kind { Word, Space, Break };
  Kind kind = Kind::Word;
  Face* face = nullptr;
  int pixelSize = 0;
  glm::vec3 colour{1.0f};
  float alpha = 1.0f;
  std::vector<Glyph> glyphs;
  float width = 0.0f;
};

// The pointers lead into LaidOut::tokens; replacing or growing that vector makes the lines
// invalid.
struct Line {
  std::vector<const Token*> tokens;
  float width = 0.0f; // without trailing spaces
  float ascender = 0.0f;
  float height = 0.0f;
};

struct LaidOut {
  std::vector<Token> tokens;
  std::vector<Line> lines;
  glm::vec2 size{0.0f}; // the widest line, the lines' height
};

// Half a pixel of slack absorbs fractional advances, and Layout allows the same when wrapping, so
// a line it accepted also passes here.
bool Fits(const LaidOut& text, glm::ivec2 box) {
  return text.size.x <= static_cast<float>(box.x) + 0.5f && text.size.y <= static_cast<float>(box.y) + 0.5f;
}

// A newline is left out because it becomes a token of its own. Other Unicode spaces count as part
// of a word, so no line is broken at them.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The code point at text[i] (UTF-8) and the length of its encoding; a stray byte reads as itself.
char32_t DecodeAt(const std::string& text, std::size_t i, std::size_t& length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
  // matches no pattern and gets length 1.
  length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text is read as a single byte, which keeps the loop below
  // inside the string.
  if (i + length > text.size())
    length = 1;
  if (length == 1)
    return lead;
  // Drops the length bits of the lead byte, then appends six bits per following byte. For C3 A9
  // this gives 3, then (3 << 6) | 0x29 = 0xE9.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k)
    c = (c << 6) | (byte(i + k) & 0x3F);
  return c;
}

} // namespace

struct TextRasterizer::Impl {
  FT_Library library = nullptr;
  Face regular;
  Face bold;
  // DejaVu Sans, for the characters the UI face lacks (empty when it is the UI face itself).
  Face fallbackRegular;
  Face fallbackBold;

  // Faces have to go before the library that made them. Where a HarfBuzz font exists, destroying
  // it also releases the face, so calling FT_Done_Face as well would release it twice.
  ~Impl() {
    for (Face* f : {&regular, &bold, &fallbackRegular, &fallbackBold}) {
      if (f->font)
        hb_font_destroy(f->font);
      else if (f->face)
        FT_Done_Face(f->face);
    }
    if (library)
      FT_Done_FreeType(library);
  }

  // HarfBuzz caches the scale of the FreeType face, so it must be told of a change or it would go
  // on shaping with the old advances. The early return saves this work for runs of equal size.
  void Size(Face& f, int pixels) {
    if (f.pixelSize == pixels)
      return;
    FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixels));
    hb_ft_font_changed(f.font);
    f.pixelSize = pixels;
  }

  // Without a bold file, bold text is drawn in the regular face.
  Face& FaceFor(bool wantBold) { return wantBold && bold.face ? bold : regular; }

  // The face that draws `c` in a token of `face`: the fallback when only it has the character.
  Face* FaceForCharacter(Face* face, char32_t c) {
    // Bold text uses the regular fallback when there is no bold one.
    Face* fallback = face == &bold && fallbackBold.face ? &fallbackBold : &fallbackRegular;
    // ASCII stays in the token's face without a lookup. A character that neither face has stays
    // there too, and is drawn as that face's missing glyph.
    if (!fallback->face || c < 0x80 || FT_Get_Char_Index(face->face, c) != 0)
      return face;
    return FT_Get_Char_Index(fallback->face, c) != 0 ? fallback : face;
  }

  // Shapes the text in runs of one face each: the token's, and its fallback per missing character.
  void Shape(Token& token, const std::string& text) {
    std::size_t start = 0;
    Face* runFace = nullptr;
    for (std::size_t i = 0; i < text.size();) {
      std::size_t length = 1;
      Face* face = FaceForCharacter(token.face, DecodeAt(text, i, length));
      // A change of face ends the run before this character. If only the middle one of three
      // characters needs the fallback, three runs are shaped, and their glyphs join the token in
      // text order.
      if (runFace && face != runFace) {
        ShapeRun(token, *runFace, text.substr(start, i - start));
        start = i;
      }
      runFace = face;
      i += length;
    }
    // Shapes the last run; for an empty text runFace is still null and the token gets no glyphs.
    if (runFace)
      ShapeRun(token, *runFace, text.substr(start));
  }

  // Appends to the token's glyphs and width, so several runs add up to one token.
  void ShapeRun(Token& token, Face& face, const std::string& text) {
    Size(face, token.pixelSize);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face.font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
      Glyph g;
      g.face = &face;
      // After hb_shape this field holds a glyph index, no longer a character.
      g.index = infos[i].codepoint;
      // Positions are in 1/64 pixel: an x_advance of 640 is 10 pixels.
      g.advance = static_cast<float>(positions[i].x_advance) / 64.0f;
      g.offset = glm::vec2(positions[i].x_offset, positions[i].y_offset) / 64.0f;
      token.width += g.advance;
      token.glyphs.push_back(g);
    }
    hb_buffer_destroy(buffer);
  }

  // Tokens do not cross spans, so a word whose style changes halfway becomes two word tokens, and
  // Layout may wrap between them.
  std::vector<Token> Tokenise(const TextRequest& request) {
    std::vector<Token> tokens;
    const int basePixels = std::max(1, static_cast<int>(std::lround(request.pixelSize)));
    for (const TextSpan& span :
         ParseRichText(request.text, request.richText, request.bold, request.pixelSize)) {
      Token style;
      style.face = &FaceFor(span.bold);
      // Scales the rounded base size: 32 pixels at scale 1.5 gives 48. The lower limit of 1 keeps
      // a tiny scale from asking for size 0.
      style.pixelSize =
          std::max(1, static_cast<int>(std::lround(static_cast<float>(basePixels) * span.sizeScale)));
      style.colour = span.colour ? glm::vec3(*span.colour) : request.colour;
      style.alpha = span.colour ? span.colour->a : 1.0f;
      std::size_t i = 0;
      const std::string& s = span.text;
      while (i < s.size()) {
        Token token = style;
        // Each branch below moves j past at least one character, so the loop always advances.
        std::size_t j = i;
        if (s[i] == '\n') {
          token.kind = Token::Kind::Break;
          j = i + 1;
        } else if (IsSpace(s[i])) {
          token.kind = Token::Kind::Space;
          while (j < s.size() && IsSpace(s[j]))
            ++j;
        } else {
          while (j < s.size() && !IsSpace(s[j]) && s[j] != '\n')
            ++j;
        }
        if (token.kind != Token::Kind::Break)
          Shape(token, s.substr(i, j - i));
        tokens.push_back(std::move(token));
        i = j;
      }
    }
    return tokens;
  }

  void Metrics(Face& f, int pixels, float& ascender, float& height) {
    Size(f, pixels);
    ascender = static_cast<float>(f.face->size->metrics.ascender) / 64.0f;
    height = static_cast<float>(f.face->size->metrics.height) / 64.0f;
  }

  // Fills lines greedily from left to right. The result points into `tokens`, which must outlive
  // it unchanged.
  std::vector<Line> Layout(const std::vector<Token>& tokens, const TextRequest& request) {
    std::vector<Line> lines(1);
    const float limit = static_cast<float>(request.box.x);
    float x = 0.0f;
    // Trailing spaces are removed before the width is summed, since x still includes them and they
    // would shift centred and right-aligned lines. It also opens the next line.
    auto closeLine = [&] {
      Line& line = lines.back();
      while (!line.tokens.empty() && line.tokens.back()->kind == Token::Kind::Space)
        line.tokens.pop_back();
      line.width = 0.0f;
      for (const Token* t : line.tokens)
        line.width += t->width;
      lines.emplace_back();
      x = 0.0f;
    };
    for (const Token& token : tokens) {
      if (token.kind == Token::Kind::Break) {
        closeLine();
        continue;
      }
      // With wrapping on, spaces at the start of any line but the first are dropped, so the space
      // at which a line was broken does not indent the next one.
      if (token.kind == Token::Kind::Space && lines.back().tokens.empty() && lines.size() > 1 && x == 0.0f &&
          request.wrapping)
        continue;
      // A word moves down only if another word is already on the line. One that is wider than the
      // box therefore stays where it is instead of leaving an empty line above it.
      const bool hasWord = std::any_of(lines.back().tokens.begin(), lines.back().tokens.end(),
                                       [](const Token* t) { return t->kind == Token::Kind::Word; });
      // With a limit of 100 and x at 70, a word 30.5 wide stays and one 31 wide wraps.
      if (request.wrapping && token.kind == Token::Kind::Word && hasWord && x + token.width > limit + 0.5f) {
        closeLine();
      }
      lines.back().tokens.push_back(&token);
      x += token.width;
    }
    // Closing the last line opens one too many, which is removed again. An empty text still yields
    // one line, and "a\n" yields two.
    closeLine();
    lines.pop_back();
    // Line metrics: the biggest size on the line (an empty line takes the text's own size).
    const int basePixels = std::max(1, static_cast<int>(std::lround(request.pixelSize)));
    for (Line& line : lines) {
      float ascender = 0.0f, height = 0.0f;
      Metrics(FaceFor(request.bold), basePixels, ascender, height);
      // Clears the base metrics so that a line made up of small spans can be lower than the text's
      // own size.
      if (!line.tokens.empty())
        ascender = height = 0.0f;
      for (const Token* t : line.tokens) {
        float a = 0.0f, h = 0.0f;
        Metrics(*t->face, t->pixelSize, a, h);
        ascender = std::max(ascender, a);
        height = std::max(height, h);
      }
      line.ascender = ascender;
      line.height = height;
    }
    return lines;
  }

  // Lays the text out at its size or, with a smallest size, at the largest whole pixel size down to it that
  // fits the box (the smallest when none does). Lines point into the tokens, so the result is built in place.
  void LayOut(const TextRequest& request, LaidOut& out, float& pixelSize) {
    // Advances change with the size, so each trial shapes and wraps the whole text anew.
    auto at = [&](float size) {
      TextRequest sized = request;
      sized.pixelSize = size;
      out.tokens = Tokenise(sized);
      out.lines = Layout(out.tokens, sized);
      out.size = glm::vec2(0.0f);
      for (const Line& line : out.lines) {
        out.size.x = std::max(out.size.x, line.width);
        out.size.y += line.height;
      }
      pixelSize = size;
    };
    at(request.pixelSize);
    // A smallest size that rounds to 0 turns shrinking off, as does one not below the requested
    // size.
    const float smallest = std::round(request.minPixelSize);
    if (smallest <= 0.0f || smallest >= request.pixelSize || Fits(out, request.box))
      return;
    // Binary search over the whole sizes below the requested one, which has just failed. For 20 to
    // 40, low is 20 and high 39, so 29 is tried first; if it fits, 30 to 39 remain. This relies on
    // smaller text fitting whenever larger text does.
    int low = static_cast<int>(smallest), high = static_cast<int>(std::ceil(request.pixelSize)) - 1;
    int best = low;
    while (low <= high) {
      const int mid = (low + high) / 2;
      at(static_cast<float>(mid));
      if (Fits(out, request.box)) {
        best = mid;
        low = mid + 1;
      } else {
        high = mid - 1;
      }
    }
    // The last trial may have been one that did not fit, so the best size is laid out again unless
    // `out` already holds it.
    if (pixelSize != static_cast<float>(best))
      at(static_cast<float>(best));
  }

  // The pen is on the baseline. A glyph that cannot be loaded or rendered is skipped, while its
  // advance still counts in Rasterize.
  void DrawGlyph(RgbaImage& image, const Token& token, const Glyph& glyph, glm::vec2 pen) {
    Face& face = *glyph.face;
    // Layout may have left this face at another size.
    Size(face, token.pixelSize);
    if (FT_Load_Glyph(face.face, glyph.index, FT_LOAD_DEFAULT) != 0)
      return;
    if (FT_Render_Glyph(face.face->glyph, FT_RENDER_MODE_NORMAL) != 0)
      return;
    const FT_GlyphSlot slot = face.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int left = static_cast<int>(std::lround(pen.x + glyph.offset.x)) + slot->bitmap_left;
    // Picture rows count downwards but offsets and bitmap_top upwards, hence the subtractions: a
    // baseline at 30 with bitmap_top 22 starts at row 8.
    const int top = static_cast<int>(std::lround(pen.y - glyph.offset.y)) - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row)
      for (unsigned col = 0; col < bitmap.width; ++col) {
        // Rows are pitch bytes apart, which can be more than the bitmap's width.
        const unsigned char coverage =
            bitmap.buffer[static_cast<int>(row) * bitmap.pitch + static_cast<int>(col)];
        if (coverage == 0)
          continue;
        image.Blend(left + static_cast<int>(col), top + static_cast<int>(row),
                    glm::vec4(token.colour, token.alpha * static_cast<float>(coverage) / 255.0f));
      }
  }
};

TextRasterizer::TextRasterizer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
TextRasterizer::~TextRasterizer() = default;

// Earlier folders win. The environment variable comes first, and an empty value counts as unset.
std::vector<std::filesystem::path> TextRasterizer::DefaultFontFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char* env = std::getenv("VELMORA_FONT_DIR"); env && *env)
    folders.emplace_back(env);
  folders.emplace_back("/usr/share/fonts/opentype/inter");
  folders.emplace_back("/usr/share/fonts/truetype/dejavu");
  return folders;
}

std::unique_ptr<TextRasterizer> TextRasterizer::Create(const std::vector<std::filesystem::path>& folders,
                                                       std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) {
    error = "FreeType cannot start";
    return nullptr;
  }
  // File names are the outer loop, so the first name found in any folder beats the second name in
  // the first folder.
  auto open = [&](std::initializer_list<const char*> files, Face& face) {
    for (const char* file : files)
      for (const auto& folder : folders) {
        const std::filesystem::path path = folder / file;
        if (FT_New_Face(impl->library, path.c_str(), 0, &face.face) == 0) {
          face.font = hb_ft_font_create_referenced(face.face);
          FT_Done_Face(face.face); // the HarfBuzz font holds its own reference
          return true;
        }
        // Keeps `face` null after a failure, because other methods test it to see whether the face
        // exists.
        face.face = nullptr;
      }
    return false;
  };
  // Only the regular face is required; the results for the others are ignored because FaceFor and
  // FaceForCharacter cope without them.
  if (open({"Inter-Regular.otf"}, impl->regular)) {
    open({"Inter-SemiBold.otf", "Inter-Bold.otf"}, impl->bold);
    open({"DejaVuSans.ttf"}, impl->fallbackRegular);
    open({"DejaVuSans-Bold.ttf"}, impl->fallbackBold);
  } else if (open({"DejaVuSans.ttf"}, impl->regular)) {
    open({"DejaVuSans-Bold.ttf"}, impl->bold);
  } else {
    error =
        "no font Inter-Regular.otf (package fonts-inter) or DejaVuSans.ttf (package fonts-dejavu-core) in "
        "the font folders";
    return nullptr;
  }
  return std::unique_ptr<TextRasterizer>(new TextRasterizer(std::move(impl)));
}

// Shapes the whole string as one token: tags are not read, lines are not broken, and trailing
// spaces count towards the width.
float TextRasterizer::MeasureLine(const std::string& text, float pixelSize, bool bold) {
  Token token;
  token.face = &impl_->FaceFor(bold);
  token.pixelSize = std::max(1, static_cast<int>(std::lround(pixelSize)));
  impl_->Shape(token, text);
  return token.width;
}

TextExtent TextRasterizer::Measure(const TextRequest& request) {
  LaidOut text;
  TextExtent extent;
  impl_->LayOut(request, text, extent.pixelSize);
  extent.size = text.size;
  // Can be false even after shrinking, when the smallest size is still too big.
  extent.fits = Fits(text, request.box);
  return extent;
}

TextPicture TextRasterizer::Rasterize(const TextRequest& request) {
  TextPicture picture;
  LaidOut text;
  float pixelSize = request.pixelSize;
  impl_->LayOut(request, text, pixelSize);
  const std::vector<Line>& lines = text.lines;
  const float contentHeight = text.size.y;
  const int width = std::max(1, request.box.x);
  // The height grows to hold all lines, while the width stays that of the box. At least one pixel
  // each way avoids an empty image.
  const int height = std::max({1, request.box.y, static_cast<int>(std::ceil(contentHeight))});
  picture.image = RgbaImage(width, height);

  // Alignment counts row by row: 5 is column 2 and row 1, so right and middle.
  const int column = static_cast<int>(request.alignment) % 3; // left, centre, right
  const int row = static_cast<int>(request.alignment) / 3;    // upper, middle, lower
  // Where the block of lines starts, from the picture's top.
  const float free = static_cast<float>(height) - contentHeight;
  float y = row == 0 ? 0.0f : row == 1 ? free * 0.5f : free;
  // The picture lies over the box as the vertical alignment places the overflow.
  const int overflow = height - request.box.y;
  // With a box 40 high and content of 50 the overflow is 10, giving a y of -10 for upper, -5 for
  // middle and 0 for lower.
  picture.offset = glm::ivec2(0, row == 0 ? -overflow : row == 1 ? -overflow / 2 : 0);

  for (const Line& line : lines) {
    // A line wider than the picture gets a negative x when centred or right-aligned, so it sticks
    // out on both sides or on the left.
    float x = column == 0   ? 0.0f
              : column == 1 ? (static_cast<float>(width) - line.width) * 0.5f
                            : static_cast<float>(width) - line.width;
    const float baseline = y + line.ascender;
    for (const Token* token : line.tokens) {
      for (const Glyph& glyph : token->glyphs) {
        // Spaces draw nothing but still move the pen.
        if (token->kind == Token::Kind::Word)
          impl_->DrawGlyph(picture.image, *token, glyph, {x, baseline});
        x += glyph.advance;
      }
    }
    y += line.height;
  }
  return picture;
}

// Converts font sizes from the text's units to pixels: size 16 at 3 pixels per unit becomes 48.
// The smallest size is scaled alike, so the shrinking range keeps its proportions.
TextRequest TextRequestFor(const engine::Text& text, glm::vec2 box, float pixelsPerUnit, glm::vec3 colour) {
  TextRequest request;
  request.text = text.text;
  request.pixelSize = text.fontSize * pixelsPerUnit;
  request.minPixelSize = text.minFontSize * pixelsPerUnit;
  request.box = glm::ivec2(std::lround(box.x), std::lround(box.y));
  request.alignment = text.alignment;
  request.bold = text.bold;
  request.richText = text.richText;
  request.wrapping = text.wrapping;
  request.colour = colour;
  return request;
}

} // namespace velmora::render
