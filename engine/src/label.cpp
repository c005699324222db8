#include "engine/label.h"

#include <algorithm>

namespace engine {

namespace {
// Without a font renderer the size is an estimate: glyphs about half as wide as the font
// size, lines 1.2 font sizes apart. Only layout checks read it; the renderer measures for real.
constexpr float kGlyphWidth = 0.5f;
constexpr float kLineHeight = 1.2f;

// Widest line in characters (UTF-8 continuation bytes do not count) and the number of lines.
void measure(const std::string& text, std::size_t& widest, std::size_t& lines) {
  widest = 0;
  lines = text.empty() ? 0 : 1;
  std::size_t current = 0;
  for (unsigned char ch : text) {
    if (ch == '\n') {
      widest = std::max(widest, current);
      current = 0;
      ++lines;
    } else if ((ch & 0xC0) != 0x80) {
      ++current;
    }
  }
  widest = std::max(widest, current);
}
}  // namespace

bool Label::init(const std::string& text, const std::string& font, float size, bool systemFont) {
  text_ = text;
  font_ = font;
  fontSize_ = size;
  systemFont_ = systemFont;
  setAnchorPoint(Vec2{0.5f, 0.5f});
  updateContentSize();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  updateContentSize();
}

void Label::updateContentSize() {
  std::size_t widest = 0;
  std::size_t lines = 0;
  measure(text_, widest, lines);
  setContentSize(Size{static_cast<float>(widest) * fontSize_ * kGlyphWidth,
                      static_cast<float>(lines) * fontSize_ * kLineHeight});
}

}  // namespace engine
