// Text labels.
#pragma once

#include <string>

#include "engine/node.h"

namespace engine {

class Label : public Node {
 public:
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size) {
    return makeAutoreleased<Label>(text, fontFile, size, false);
  }
  // A "system font" is named like a file ("fonts/arial.ttf"); the renderer resolves it.
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                     float size) {
    return makeAutoreleased<Label>(text, fontName, size, true);
  }
  bool init(const std::string& text, const std::string& font, float size, bool systemFont);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& fontName() const { return font_; }
  float fontSize() const { return fontSize_; }
  bool isSystemFont() const { return systemFont_; }

  const char* kind() const override { return "Label"; }
  std::string describe() const override { return "\"" + text_ + "\""; }

 private:
  void updateContentSize();  // an estimate from the font size; the renderer measures for real
  std::string text_;
  std::string font_;
  float fontSize_ = 0.0f;
  bool systemFont_ = false;
};

}  // namespace engine
