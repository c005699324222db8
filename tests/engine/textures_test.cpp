// Image sizes: from the PNG header when the art is there, else the placeholder table, else
// 100 x 100.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::Size;
using engine::Sprite;
using engine::TextureCache;

// Writes the high byte first, the order PNG uses for its integers: 321 is 0x141 and goes out as 00
// 00 01 41.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The start of a real PNG: signature and IHDR chunk (8-bit RGBA), which is all a size needs.
void writePng(const fs::path& file, std::uint32_t width, std::uint32_t height) {
  std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The chunk length counts the data alone, not the type or the CRC: 4 bytes of width, 4 of height
  // and the 5 single bytes below make 13.
  put32(bytes, 13);
  for (char ch : std::string("IHDR")) bytes.push_back(static_cast<unsigned char>(ch));
  put32(bytes, width);
  put32(bytes, height);
  for (unsigned char b : {8, 6, 0, 0, 0}) bytes.push_back(b);
  put32(bytes, 0);  // CRC: not read
  // An output stream does not create folders, so "art" has to exist before art/real.png can be
  // opened.
  fs::create_directories(file.parent_path());
  // The stream is a temporary that closes at the end of this statement, so the bytes are in the
  // file before a test reads it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

void writeText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

class AssetRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.made());
    // The table below gives this same name the size 1 x 1, so the size a test gets back tells
    // which source was used.
    writePng(root_ / "art/real.png", 321, 123);
    // The name ends in .png but the content has no PNG signature, so its size has to come from the
    // table row, 50 x 60.
    writeText(root_ / "fake.png", "not an image at all, just text long enough to be read\n");
    writeText(root_ / "placeholder-sizes.txt",
              "# art that is not in the repository\n"
              "missing.png 640 480\n"
              "art/real.png 1 1\n"           // the real file wins over its row
              "fake.png 50 60\n"
              "  name with space.png\t10 20\n"
              "# commented.png 1 2\n"
              "trail.png 30 40 # a trailing note\n"
              "bad.png 12\n"                 // malformed rows are skipped
              "worse.png wide 3\n"
              "half.png 12.5 7.25\r\n"
              "veil.png 768 1024 look=dim\n"  // how the stand-in looks, after the size
              "boxed.png 10 20 look=box\n"
              "a=b.png 8 9\n"                 // an '=' in a name is no look
              "dim name.png 30 40\tlook=dim # a veil\n"
              "fog.png 5 6 look=fog\n"       // an unknown look skips the row
              "early.png look=dim 5 6\n"     // the look comes after the size
              "\n");
  }
  engine::TempFolder folder_{"toyshop-textures-"};
  // Refers to the path held by folder_, so it must stay declared after it: members are initialised
  // in the order of declaration.
  const fs::path& root_ = folder_.path();
};

struct SizeCase {
  const char* file;
  Size size;
  bool found;
  engine::StandIn standIn = engine::StandIn::NamedBox;
};
// A skipped row ends in the same 100 x 100 as a name with no row at all, so bad.png and
// never-heard-of.png expect equal results. The empty name is the exception, with 0 x 0.
const SizeCase kSizeCases[] = {
    {"art/real.png", {321, 123}, true},
    {"missing.png", {640, 480}, false},
    {"fake.png", {50, 60}, false},
    {"name with space.png", {10, 20}, false},
    {"commented.png", {100, 100}, false},
    {"trail.png", {30, 40}, false},
    {"bad.png", {100, 100}, false},
    {"worse.png", {100, 100}, false},
    {"half.png", {12.5f, 7.25f}, false},
    {"veil.png", {768, 1024}, false, engine::StandIn::Dim},
    {"boxed.png", {10, 20}, false},
    {"a=b.png", {8, 9}, false},
    {"dim name.png", {30, 40}, false, engine::StandIn::Dim},
    {"fog.png", {100, 100}, false},
    {"early.png", {100, 100}, false},
    {"never-heard-of.png", {100, 100}, false},
    {"", {0, 0}, false},
};

TEST_F(AssetRootTest, SizesFromPngTableOrDefault) {
  TextureCache cache(root_);
  for (const SizeCase& c : kSizeCases) {
    const engine::Texture* t = cache.addImage(c.file);
    ASSERT_NE(t, nullptr) << c.file;
    EXPECT_EQ(t->file, c.file);
    EXPECT_EQ(t->size, c.size) << '"' << c.file << "\" is " << t->size.width << "x" << t->size.height;
    EXPECT_EQ(t->found, c.found) << c.file;
    EXPECT_EQ(t->standIn, c.standIn) << c.file;
    // Compares pointers, not contents: a second request must return the very same object.
    EXPECT_EQ(cache.addImage(c.file), t) << "the cache hands out one texture per name";
  }
}

TEST_F(AssetRootTest, PngHeaderReader) {
  Size s;
  EXPECT_TRUE(TextureCache::readPngSize(root_ / "art/real.png", s));
  EXPECT_EQ(s, Size(321, 123));
  EXPECT_FALSE(TextureCache::readPngSize(root_ / "fake.png", s));
  EXPECT_FALSE(TextureCache::readPngSize(root_ / "nowhere.png", s));
  // The header is well formed here, but a width of 0 must still be refused.
  writePng(root_ / "zero.png", 0, 5);
  EXPECT_FALSE(TextureCache::readPngSize(root_ / "zero.png", s));
}

TEST_F(AssetRootTest, SpritesTakeTheirImageSize) {
  engine::EngineConfig config;
  config.assetRoot = root_;
  // Sprite::create takes no engine argument, yet its image is looked up under this asset root, so
  // the engine has to be built first.
  engine::Engine engine(std::move(config));
  Sprite* sprite = Sprite::create("art/real.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getContentSize(), Size(321, 123));
  EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_TRUE(sprite->getTexture()->found);
  EXPECT_EQ(sprite->describe(), "art/real.png");

  // Changing the texture must also replace the content size, here 321 x 123 by the table's 640 x
  // 480.
  sprite->setTexture("missing.png");
  EXPECT_EQ(sprite->getContentSize(), Size(640, 480));
  EXPECT_EQ(sprite->file(), "missing.png");
  EXPECT_FALSE(sprite->getTexture()->found);
}

TEST(TextureDefaults, MissingImageIsAHundredSquare) {
  engine::Engine engine(engine::EngineConfig{});
  Sprite* sprite = Sprite::create("no-such-image-anywhere.png");
  ASSERT_NE(sprite, nullptr) << "a missing image never fails a step";
  EXPECT_EQ(sprite->getContentSize(), Size(100, 100));
  EXPECT_FALSE(sprite->getTexture()->found);
  // With the anchor in the middle, a 100 x 100 sprite at (50, 50) spans 0 to 100 on both axes. The
  // two points below are its opposite corners, so the box must include its edges.
  sprite->setPosition(50, 50);
  EXPECT_TRUE(sprite->getBoundingBox().containsPoint({0, 0}));
  EXPECT_TRUE(sprite->getBoundingBox().containsPoint({100, 100}));
}

}  // namespace
