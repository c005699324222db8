#include "engine/sprite.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/engine.h"

namespace engine {

namespace {
constexpr Size kUnknownImageSize{100, 100};
constexpr const char* kPlaceholderTable = "placeholder-sizes.txt";

std::uint32_t bigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

std::string trim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Removes the last blank-separated word of an already trimmed text and returns it.
std::string takeLastWord(std::string& s) {
  const std::size_t cut = s.find_last_of(" \t");
  std::string word = cut == std::string::npos ? s : s.substr(cut + 1);
  s = cut == std::string::npos ? std::string{} : trim(s.substr(0, cut));
  return word;
}

bool parseSize(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !(v >= 0) || !std::isfinite(v)) return false;
  out = v;
  return true;
}
}  // namespace

TextureCache::TextureCache(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {
  loadPlaceholders();
}

bool TextureCache::readPngSize(const std::filesystem::path& file, Size& out) {
  // Signature (8 bytes), then the first chunk, which must be IHDR: length (4), type (4),
  // width (4), height (4), all big-endian.
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  for (std::size_t i = 0; i < kSignature.size(); ++i)
    if (head[i] != kSignature[i]) return false;
  if (bigEndian32(&head[8]) != 13 || head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
    return false;
  const std::uint32_t w = bigEndian32(&head[16]);
  const std::uint32_t h = bigEndian32(&head[20]);
  if (w == 0 || h == 0) return false;
  out = Size{static_cast<float>(w), static_cast<float>(h)};
  return true;
}

// A row is `name width height`, optionally followed by words of the form `key=value`; the
// one key is `look`, whose values are `box` (the default: a tinted box with the name) and
// `dim` (a dim veil without a name). A row that cannot be read is skipped with a message
// naming its line, so that a typing slip is found rather than drawn at 100 x 100 unseen.
void TextureCache::loadPlaceholders() {
  const std::filesystem::path table = root_ / kPlaceholderTable;
  std::ifstream in(table);
  if (!in) return;  // no table: every missing image is 100 x 100
  std::string line;
  int lineNo = 0;
  const auto complain = [&](const std::string& what) {
    std::fprintf(stderr, "engine: %s:%d: %s, line skipped\n", table.string().c_str(), lineNo, what.c_str());
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A '#' at the start of a line or after a blank starts a comment.
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        line.erase(i);
        break;
      }
    }
    std::string rest = trim(line);
    if (rest.empty()) continue;
    // The attributes come last; before them the last two words are the size, and the name is
    // everything before the size, so that a file name with a blank in it still works.
    Placeholder row;
    bool readable = true;
    const auto endsInAnAttribute = [&rest] {
      const std::size_t cut = rest.find_last_of(" \t");
      return cut != std::string::npos && rest.find('=', cut + 1) != std::string::npos;
    };
    while (endsInAnAttribute()) {
      const std::string word = takeLastWord(rest);
      if (word == "look=dim") {
        row.standIn = StandIn::Dim;
      } else if (word != "look=box") {
        complain("`" + word + "` is no look (look=box or look=dim)");
        readable = false;
      }
    }
    if (!readable) continue;
    const std::string heightText = takeLastWord(rest);
    const std::string widthText = takeLastWord(rest);
    const std::string name = rest;
    if (name.empty() || !parseSize(widthText, row.size.width) || !parseSize(heightText, row.size.height)) {
      complain("expected `name width height [look=dim]`");
      continue;
    }
    placeholders_[name] = row;
  }
}

const Texture* TextureCache::addImage(const std::string& file) {
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second.get();
  auto tex = std::make_unique<Texture>();
  tex->file = file;
  if (file.empty()) {
    // No image at all (a sprite made without one): nothing to draw and nothing to measure.
    tex->size = Size{};
  } else {
    std::error_code ec;
    const std::filesystem::path path = root_ / file;
    if (std::filesystem::is_regular_file(path, ec) && readPngSize(path, tex->size)) {
      tex->found = true;
    } else if (auto row = placeholders_.find(file); row != placeholders_.end()) {
      tex->size = row->second.size;
      tex->standIn = row->second.standIn;
    } else {
      tex->size = kUnknownImageSize;
    }
  }
  const Texture* result = tex.get();
  textures_.emplace(file, std::move(tex));
  return result;
}

// --- Sprite ---------------------------------------------------------------------------------

bool Sprite::init(const std::string& file) {
  Engine* e = Engine::current();
  if (!e) {
    std::fprintf(stderr, "engine: a sprite needs a running engine for its texture cache\n");
    return false;
  }
  setAnchorPoint(Vec2{0.5f, 0.5f});
  setTexture(e->textures().addImage(file));
  return true;
}

void Sprite::setTexture(const std::string& file) {
  if (Engine* e = Engine::current()) setTexture(e->textures().addImage(file));
}

void Sprite::setTexture(const Texture* texture) {
  texture_ = texture;
  setContentSize(texture ? texture->size : Size{});
}

const std::string& Sprite::file() const {
  static const std::string kNone;
  return texture_ ? texture_->file : kNone;
}

}  // namespace engine
