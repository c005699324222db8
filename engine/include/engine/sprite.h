// Sprites and the image sizes behind them.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

// How a missing image is drawn in its place: a tinted box with the file name in it, or a dim
// veil (black at about 60 % opacity, no name) for the dark images laid over a whole screen.
enum class StandIn { NamedBox, Dim };

// One image known to the engine. The art is not always present: an image whose file is
// missing still has a size (from the placeholder table) so layouts and hit boxes work.
struct Texture {
  std::string file;
  Size size;
  bool found = false;  // the file exists under the asset root
  StandIn standIn = StandIn::NamedBox;  // how it is drawn while it is missing
};

// Image sizes by file name: the PNG header's size when the file exists under the asset root,
// else the row of "placeholder-sizes.txt" in the asset root (`name width height [look=dim]`,
// `#` comments), else 100 x 100. The row's look says how the missing image is drawn.
class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path assetRoot);
  // Never null: every name gets a texture.
  const Texture* addImage(const std::string& file);
  const std::filesystem::path& assetRoot() const { return root_; }
  // Reads the width and height from a PNG file's IHDR; false when it is no PNG.
  static bool readPngSize(const std::filesystem::path& file, Size& out);

 private:
  void loadPlaceholders();
  std::filesystem::path root_;
  struct Placeholder {
    Size size;
    StandIn standIn = StandIn::NamedBox;
  };
  std::map<std::string, Placeholder> placeholders_;
  std::map<std::string, std::unique_ptr<Texture>> textures_;
};

class Sprite : public Node {
 public:
  // Never fails for a missing image: the sprite takes the placeholder size and draws nothing.
  static Sprite* create(const std::string& file) { return makeAutoreleased<Sprite>(file); }
  bool init(const std::string& file);

  // Swaps the image through the texture cache; the content size follows the new image.
  void setTexture(const std::string& file);
  void setTexture(const Texture* texture);
  const Texture* getTexture() const { return texture_; }
  const std::string& file() const;

  const char* kind() const override { return "Sprite"; }
  std::string describe() const override { return file(); }

 private:
  const Texture* texture_ = nullptr;
};

}  // namespace engine
