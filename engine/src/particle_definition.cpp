// A particle definition is an XML property list holding one dict, as particle editors export
// it:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <plist version="1.0">
//   <dict>
//     <key>maxParticles</key>          <integer>40</integer>
//     <key>duration</key>              <real>0.35</real>     (-1: for as long as it is shown)
//     <key>emitterType</key>           <integer>0</integer>  (0 gravity, 1 radius)
//     <key>particleLifespan</key>      <real>0.45</real>
//     <key>startColorRed</key>         <real>1</real>
//     ...
//     <key>textureFileName</key>       <string>spark.png</string>
//     <key>textureImageData</key>      <string>H4sI...</string>  (a PNG, gzipped, base64)
//   </dict>
//   </plist>
//
// Values are <real>, <integer>, <string>, <true/> or <false/>; a number may also come as a
// string, as some editors write it. Unknown keys are skipped: editors add their own.
//
// A key left out takes the value the format's readers give it, zero, except where zero would
// make no sense as a start: duration -1 (endless), colours opaque white, finishParticleSize -1
// (as at start), startParticleSize 10 units, and the usual blend (770 source alpha, 771 one
// minus source alpha). sourcePositionx/y are the editor's own place for the emitter: the game
// places its systems itself, so they are read past.
//
// Hostile values are cut to ParticleCaps (particle count, lifespan, duration, emission rate,
// sizes, any other number's magnitude, the texture's bytes and pixels), one note each. What
// cannot be read at all (no XML, no dict, a number that is no number or not finite, a texture
// that does not decode from base64 or gzip) is damage: the built-in sparkle stands in for it.
#include "engine/particle_definition.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>

namespace engine {

namespace {

// Source of textureKey values, shared by all definitions parsed in the process. The first one
// handed out is 1, and being atomic it gives two threads that parse at once different keys.
std::atomic<std::uint64_t> gNextTextureKey{1};

std::string fmt(double v) {
  std::array<char, 32> buf{};
  std::snprintf(buf.data(), buf.size(), "%g", v);
  return buf.data();
}

// The text of one value element as a number; nothing for a value that is no number.
std::optional<double> numberOf(const tinyxml2::XMLElement& value) {
  // The element's name decides how it is read: <true/> and <false/> count as 1 and 0, and an
  // element that is not a number or a string, such as a nested dict or array, has no number to
  // give.
  const std::string_view name = value.Name();
  if (name == "true") return 1.0;
  if (name == "false") return 0.0;
  if (name != "real" && name != "integer" && name != "string") return std::nullopt;
  // GetText gives null for an element without text; the empty string that replaces it is refused
  // below.
  const char* text = value.GetText();
  std::string_view s = text ? text : "";
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // std::from_chars takes neither leading white space nor a plus sign, so both have to be gone
  // before the call. " +0.5 " is read as 0.5.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "12px" stops at the p and is refused, as is a number too large
  // for a double. The spellings "inf" and "nan" do pass here; Reader::number turns them away.
  if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Reads the keys into a definition, noting each cut and stopping at the first damage.
class Reader {
 public:
  // Keeps references to the caller's definition, problem and notes, so all three must outlive the
  // reader. The caller sees damage by looking at its own problem string after a call to number.
  Reader(ParticleDefinition& d, std::string& problem, std::vector<std::string>& notes)
      : d_(d), problem_(problem), notes_(notes) {}

  // Looks the key up in numbers() and hands the parsed value to the setter found there. On damage
  // it fills problem_ and leaves the definition as it was.
  void number(const std::string& key, const tinyxml2::XMLElement& value) {
    const auto it = numbers().find(key);
    // Checked before the value is looked at, so an unknown key can hold anything, even a nested
    // dict, without counting as damage.
    if (it == numbers().end()) return;
    const std::optional<double> v = numberOf(value);
    if (!v || !std::isfinite(*v)) {
      const char* text = value.GetText();
      // The quoted value is cut at 40 characters so that a huge text does not end up whole in the
      // warning.
      problem_ = "key " + key + " holds " + (text ? "\"" + std::string(text).substr(0, 40) + "\"" : "nothing") +
                 ", not a finite number";
      return;
    }
    it->second(*this, key, *v);
  }

  // A float cut to [lo, hi].
  float capped(const std::string& key, double v, double lo, double hi) {
    // A value on either limit passes without a note. With limits -1 and 1, startColorRed 1.5
    // becomes 1 and leaves the note "startColorRed 1.5 cut to 1". NaN would slip through both
    // comparisons, which is why number tests for finite values first.
    if (v < lo || v > hi) {
      const double c = std::clamp(v, lo, hi);
      notes_.push_back(key + " " + fmt(v) + " cut to " + fmt(c));
      v = c;
    }
    return static_cast<float>(v);
  }
  // For numbers with no range of their own: the cut at kMagnitude, the same on both sides of zero,
  // just keeps them from growing without bound.
  float plain(const std::string& key, double v) {
    return capped(key, v, -ParticleCaps::kMagnitude, ParticleCaps::kMagnitude);
  }

  // Public because plainInto, a free function, writes the definition through d_.
  ParticleDefinition& d_;
  std::string& problem_;
  std::vector<std::string>& notes_;

 private:
  using Setter = std::function<void(Reader&, const std::string&, double)>;
  // Maps a key of the file to the function that stores its value. It is built on the first call
  // and shared by all readers, so a setter must reach its definition through the Reader passed in
  // and keep no state of its own.
  static const std::map<std::string, Setter>& numbers();
};

// Setter for a float that is a direct member of the definition. The member is a template argument,
// so each instance is a plain function that fits the table. Nested floats such as gravity.x cannot
// be named by one member pointer and have lambdas instead.
template <auto Member>
void plainInto(Reader& r, const std::string& key, double v) {
  r.d_.*Member = r.plain(key, v);
}

const std::map<std::string, Reader::Setter>& Reader::numbers() {
  using D = ParticleDefinition;
  // The lambda is called on the spot, so the map is filled once and is const from then on.
  static const std::map<std::string, Setter> table = [] {
    std::map<std::string, Setter> t;
    t["maxParticles"] = [](Reader& r, const std::string& k, double v) {
      // The fraction is dropped before the cut: 40.7 gives 40, while -0.5 becomes -1 and is then
      // cut to 0 with a note.
      r.d_.maxParticles = static_cast<int>(r.capped(k, std::floor(v), 0, ParticleCaps::kParticles));
    };
    t["duration"] = [](Reader& r, const std::string& k, double v) {
      // Any negative duration is the endless one.
      r.d_.duration = v < 0 ? -1.0f : r.capped(k, v, 0, ParticleCaps::kDuration);
    };
    t["emitterType"] = [](Reader& r, const std::string&, double v) {
      // Rounded to the nearest whole number first, so 0.9999 still selects the radius emitter. Any
      // other number than 1 falls back to gravity without a note.
      r.d_.emitter = std::lround(v) == 1 ? D::Emitter::Radius : D::Emitter::Gravity;
    };
    t["positionType"] = [](Reader& r, const std::string&, double v) {
      const long p = std::lround(v);
      // 1 is relative and 2 is grouped; 0 and unknown numbers both mean free.
      r.d_.placing = p == 1 ? D::Placing::Relative : p == 2 ? D::Placing::Grouped : D::Placing::Free;
    };
    t["particleLifespan"] = [](Reader& r, const std::string& k, double v) {
      r.d_.lifespan = r.capped(k, v, 0, ParticleCaps::kLifespan);
    };
    t["particleLifespanVariance"] = [](Reader& r, const std::string& k, double v) {
      // Unlike the lifespan itself, a variance may be negative, so its range reaches the cap on
      // both sides of zero. The size variances below follow the same rule.
      r.d_.lifespanVariance = r.capped(k, v, -ParticleCaps::kLifespan, ParticleCaps::kLifespan);
    };
    t["angle"] = plainInto<&D::angle>;
    t["angleVariance"] = plainInto<&D::angleVariance>;
    t["sourcePositionVariancex"] = [](Reader& r, const std::string& k, double v) {
      r.d_.sourceVariance.x = r.plain(k, v);
    };
    t["sourcePositionVariancey"] = [](Reader& r, const std::string& k, double v) {
      r.d_.sourceVariance.y = r.plain(k, v);
    };
    t["speed"] = plainInto<&D::speed>;
    t["speedVariance"] = plainInto<&D::speedVariance>;
    t["gravityx"] = [](Reader& r, const std::string& k, double v) { r.d_.gravity.x = r.plain(k, v); };
    t["gravityy"] = [](Reader& r, const std::string& k, double v) { r.d_.gravity.y = r.plain(k, v); };
    t["radialAcceleration"] = plainInto<&D::radialAcceleration>;
    t["radialAccelVariance"] = plainInto<&D::radialAccelerationVariance>;
    t["tangentialAcceleration"] = plainInto<&D::tangentialAcceleration>;
    t["tangentialAccelVariance"] = plainInto<&D::tangentialAccelerationVariance>;
    t["maxRadius"] = plainInto<&D::maxRadius>;
    t["maxRadiusVariance"] = plainInto<&D::maxRadiusVariance>;
    t["minRadius"] = plainInto<&D::minRadius>;
    t["minRadiusVariance"] = plainInto<&D::minRadiusVariance>;
    t["rotatePerSecond"] = plainInto<&D::rotatePerSecond>;
    t["rotatePerSecondVariance"] = plainInto<&D::rotatePerSecondVariance>;
    t["startParticleSize"] = [](Reader& r, const std::string& k, double v) {
      r.d_.startSize = r.capped(k, v, 0, ParticleCaps::kParticleSize);
    };
    t["startParticleSizeVariance"] = [](Reader& r, const std::string& k, double v) {
      r.d_.startSizeVariance = r.capped(k, v, -ParticleCaps::kParticleSize, ParticleCaps::kParticleSize);
    };
    t["finishParticleSize"] = [](Reader& r, const std::string& k, double v) {
      // Exactly -1 is the marker for "as at start" and has to get past the cut. Any other negative
      // size, such as -3, is cut to 0 with a note.
      r.d_.finishSize = v == -1 ? -1.0f : r.capped(k, v, 0, ParticleCaps::kParticleSize);
    };
    t["finishParticleSizeVariance"] = [](Reader& r, const std::string& k, double v) {
      r.d_.finishSizeVariance = r.capped(k, v, -ParticleCaps::kParticleSize, ParticleCaps::kParticleSize);
    };
    t["rotationStart"] = plainInto<&D::rotationStart>;
    t["rotationStartVariance"] = plainInto<&D::rotationStartVariance>;
    t["rotationEnd"] = plainInto<&D::rotationEnd>;
    t["rotationEndVariance"] = plainInto<&D::rotationEndVariance>;
    t["blendFuncSource"] = [](Reader& r, const std::string&, double v) {
      // Converting a double that does not fit an int is undefined, so the value is brought within
      // a billion either way first. This clamp leaves no note, unlike capped.
      r.d_.blendSource = static_cast<int>(std::clamp(v, -1e9, 1e9));
    };
    t["blendFuncDestination"] = [](Reader& r, const std::string&, double v) {
      r.d_.blendDestination = static_cast<int>(std::clamp(v, -1e9, 1e9));
    };
    // The colours: four channels each of start, finish and their variances.
    struct Channel {
      const char* name;
      float Color4F::*member;
    };
    constexpr std::array<Channel, 4> channels{
        {{"Red", &Color4F::r}, {"Green", &Color4F::g}, {"Blue", &Color4F::b}, {"Alpha", &Color4F::a}}};
    // Pairs the first part of a key with the colour it fills; Channel supplies the second part.
    // "finishColorVariance" and "Blue" together make the key "finishColorVarianceBlue".
    struct Colour {
      const char* prefix;
      Color4F D::*member;
    };
    constexpr std::array<Colour, 4> colours{{{"startColor", &D::startColor},
                                              {"startColorVariance", &D::startColorVariance},
                                              {"finishColor", &D::finishColor},
                                              {"finishColorVariance", &D::finishColorVariance}}};
    for (const Colour& c : colours) {
      for (const Channel& ch : channels) {
        // Sixteen keys come out of the two loops. The setter captures c and ch by value because it
        // lives on in the static table after the loops and their arrays are gone.
        t[std::string(c.prefix) + ch.name] = [c, ch](Reader& r, const std::string& k, double v) {
          (r.d_.*c.member).*ch.member = r.capped(k, v, -1, 1);
        };
      }
    }
    return t;
  }();
  return table;
}

// A texture file's bytes, read only from inside the root and only up to the cap.
bool readTextureFile(const std::filesystem::path& root, const std::string& name, std::vector<std::uint8_t>& out,
                     std::string& why) {
  // The name is refused when it is absolute or has ".." as one of its parts, even if the path
  // would end up back inside the root: "fx/../spark.png" is turned down. A name that merely
  // contains two dots, such as "a..b.png", is fine.
  const std::filesystem::path rel(name);
  if (rel.is_absolute() || std::any_of(rel.begin(), rel.end(), [](const auto& part) { return part == ".."; })) {
    why = "lies outside the asset root";
    return false;
  }
  const std::filesystem::path path = root / rel;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || !std::filesystem::is_regular_file(path, ec)) {
    // The texts put in why are the middle of a sentence; parseParticleDefinition places the
    // texture's name before them and the outcome after them.
    why = "is not there";
    return false;
  }
  // The size is tested before out is resized, so an oversized file costs no memory.
  if (size > ParticleCaps::kTextureBytes) {
    why = "is larger than " + std::to_string(ParticleCaps::kTextureBytes) + " bytes";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  out.resize(static_cast<std::size_t>(size));
  // A read that comes up short, for instance because the file shrank after it was measured, counts
  // as a failure, and the half-filled buffer is emptied.
  if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()))) {
    why = "cannot be read";
    out.clear();
    return false;
  }
  return true;
}

}  // namespace

// Particles per second at which maxParticles are alive once the first ones begin to die: 24
// particles living 0.5 s need 48 a second, if the cap allows it. A lifespan of zero, which is also
// what a file without that key gets, yields 0 rather than a division by zero.
float ParticleDefinition::emissionRate() const {
  if (!(lifespan > 0) || maxParticles <= 0) return 0.0f;
  return std::min(static_cast<float>(maxParticles) / lifespan, ParticleCaps::kEmissionRate);
}

// Stands in for a definition that is missing or damaged. It keeps the requested file name and sets
// builtIn, so a caller can tell it from one that was read. No picture is set.
ParticleDefinition builtInParticles(const std::string& file) {
  // Warm sparks thrown out on all sides for a third of a second, each gone within 0.7 s.
  ParticleDefinition d;
  d.file = file;
  d.builtIn = true;
  d.maxParticles = 24;
  d.duration = 0.3f;
  d.lifespan = 0.5f;
  d.lifespanVariance = 0.2f;
  d.angle = 90;
  // 90 give or take 180 degrees covers the full circle.
  d.angleVariance = 180;
  d.speed = 110;
  d.speedVariance = 40;
  d.gravity = Vec2{0, -60};
  d.startColor = Color4F{1.0f, 0.85f, 0.35f, 1.0f};
  d.startColorVariance = Color4F{0, 0.1f, 0.2f, 0};
  // The alpha runs from 1 at the start to 0 here, so a spark fades out instead of vanishing at
  // once.
  d.finishColor = Color4F{1.0f, 0.55f, 0.2f, 0.0f};
  d.startSize = 14;
  d.startSizeVariance = 4;
  d.finishSize = 4;
  // With a destination factor of one, a spark's colour is added to what lies beneath it, so
  // overlapping sparks grow brighter.
  d.blendDestination = kGlOne;
  return d;
}

// Collects six bits per character and writes three bytes after every fourth one. White space is
// skipped, since the text in a property list is often broken into lines. Padding may be left out.
// On false, out can hold the bytes decoded so far.
bool decodeBase64(std::string_view text, std::string& out) {
  static constexpr auto table = [] {
    std::array<signed char, 256> t{};
    // -1 marks characters outside the alphabet. The table has 256 entries and is indexed with an
    // unsigned char, so bytes above 127 stay in range too.
    t.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return t;
  }();
  out.clear();
  out.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int count = 0;
  bool padded = false;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isspace(c)) continue;
    if (c == '=') {
      padded = true;
      continue;
    }
    if (padded || table[c] < 0) return false;  // a character that is no base64, or data after padding
    bits = (bits << 6) | static_cast<std::uint32_t>(table[c]);
    if (++count == 4) {
      out.push_back(static_cast<char>((bits >> 16) & 0xff));
      out.push_back(static_cast<char>((bits >> 8) & 0xff));
      out.push_back(static_cast<char>(bits & 0xff));
      bits = 0;
      count = 0;
    }
  }
  // A single leftover character carries six bits, too few for a byte, so the text must have been
  // cut off.
  if (count == 1) return false;
  if (count == 2) out.push_back(static_cast<char>((bits >> 4) & 0xff));
  // Three leftover characters hold 18 bits: two bytes and two spare bits at the bottom. "TWE="
  // gives 79236; shifted by 10 that is 77, 'M', and shifted by 2 its low byte is 97, 'a'. With two
  // characters there are 12 bits and four to spare.
  if (count == 3) {
    out.push_back(static_cast<char>((bits >> 10) & 0xff));
    out.push_back(static_cast<char>((bits >> 2) & 0xff));
  }
  return true;
}

// Unpacks in chunks of 16384 bytes, so the limit is enforced on what really comes out and not on a
// size the data claims. True means the stream reached its proper end within the limit; otherwise
// out is empty.
bool inflateBytes(std::string_view compressed, std::size_t limit, std::vector<std::uint8_t>& out) {
  out.clear();
  z_stream z{};
  if (inflateInit2(&z, 15 + 32) != Z_OK) return false;  // 32: a zlib or a gzip header, either
  // zlib's input pointer is not const by default, hence the cast; inflate only reads from it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  z.avail_in = static_cast<uInt>(compressed.size());
  std::array<std::uint8_t, 16384> chunk{};
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = chunk.data();
    z.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    const std::size_t got = chunk.size() - z.avail_out;
    // Tested before the chunk is appended, so out does not grow past the limit however far a small
    // input expands. The status set here just has to differ from Z_STREAM_END to be taken as
    // failure.
    if (out.size() + got > limit) {
      status = Z_MEM_ERROR;
      break;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    if (got == 0 && z.avail_in == 0 && status == Z_OK) status = Z_BUF_ERROR;  // cut short
  }
  // The loop is left by break and not by return, so zlib's state is released on failure as well.
  inflateEnd(&z);
  if (status != Z_STREAM_END) out.clear();
  return status == Z_STREAM_END;
}

// Takes the size from the file's head without decoding any pixels. 24 bytes suffice: 8 of
// signature, 4 of chunk length, the name IHDR at 12, then width at 16 and height at 20, both
// big-endian.
bool pngSize(const std::vector<std::uint8_t>& png, int& width, int& height) {
  static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (png.size() < 24 || !std::equal(kSignature.begin(), kSignature.end(), png.begin())) return false;
  if (!std::equal(png.begin() + 12, png.begin() + 16, "IHDR")) return false;
  const auto be32 = [&](std::size_t at) {
    return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) | (std::uint32_t{png[at + 2]} << 8) |
           std::uint32_t{png[at + 3]};
  };
  const std::uint32_t w = be32(16);
  const std::uint32_t h = be32(20);
  // Keeps both values well inside the range of int before the casts below.
  if (w > 1u << 30 || h > 1u << 30) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Always returns something that can be drawn. An empty problem means the file's own values were
// used, with any cuts listed in notes; otherwise the result is the built-in sparkle. Only problem
// is cleared at the start, notes are appended to.
ParticleDefinition parseParticleDefinition(std::string_view text, const std::string& file,
                                           const std::filesystem::path& root, std::string& problem,
                                           std::vector<std::string>& notes) {
  problem.clear();
  ParticleDefinition d;
  d.file = file;
  // Replaces the definition as a whole, so values read before the damage was found do not mix with
  // the sparkle's.
  const auto damaged = [&](std::string why) {
    problem = std::move(why);
    return builtInParticles(file);
  };
  if (text.size() > ParticleCaps::kFileBytes) {
    return damaged("it is larger than " + std::to_string(ParticleCaps::kFileBytes) + " bytes");
  }
  tinyxml2::XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    return damaged(std::string("its XML does not read (") + doc.ErrorName() + " at line " +
                   std::to_string(doc.ErrorLineNum()) + ")");
  }
  const tinyxml2::XMLElement* top = doc.RootElement();
  // The plist element is optional: a document whose root is the dict itself is read just as well.
  if (top && std::string_view(top->Name()) == "plist") top = top->FirstChildElement();
  if (!top || std::string_view(top->Name()) != "dict") return damaged("it holds no property-list dict");

  Reader reader(d, problem, notes);
  std::string encodedTexture;
  // Keys and values are siblings, taken in pairs. Nothing descends into a value, so keys inside a
  // nested dict are not mistaken for the definition's own. When a key occurs twice, the later
  // value wins.
  for (const tinyxml2::XMLElement* key = top->FirstChildElement(); key; key = key->NextSiblingElement()) {
    if (std::string_view(key->Name()) != "key") continue;
    const tinyxml2::XMLElement* value = key->NextSiblingElement();
    if (!value) break;
    const std::string name = key->GetText() ? key->GetText() : "";
    // Whatever element follows a key counts as its value, even another <key>. After a known
    // numeric key that is damage, as numberOf refuses such an element.
    key = value;  // the next key follows the value
    if (name == "textureFileName") {
      d.textureName = value->GetText() ? value->GetText() : "";
    } else if (name == "textureImageData") {
      encodedTexture = value->GetText() ? value->GetText() : "";
    } else {
      reader.number(name, *value);
      // problem is the string the reader writes to, so looking at it after each value stops at the
      // first bad number.
      if (!problem.empty()) return damaged(problem);
    }
  }

  // The texture: embedded data first, else the named file beside the definition.
  if (!encodedTexture.empty()) {
    // Checked before decoding, which would otherwise allocate memory in proportion to the text.
    if (encodedTexture.size() > ParticleCaps::kEncodedTextureBytes) {
      return damaged("its textureImageData is longer than " + std::to_string(ParticleCaps::kEncodedTextureBytes) +
                     " characters");
    }
    std::string packed;
    // Embedded data that fails is damage to the whole definition, and the named file is not tried
    // instead. A named file that cannot be read costs just the picture and a note.
    if (!decodeBase64(encodedTexture, packed)) return damaged("its textureImageData is not base64");
    if (!inflateBytes(packed, ParticleCaps::kTextureBytes, d.png)) {
      return damaged("its textureImageData does not inflate to at most " +
                     std::to_string(ParticleCaps::kTextureBytes) + " bytes");
    }
  } else if (!d.textureName.empty()) {
    std::string why;
    // The texture's name is relative to the definition's folder: for "fx/hit.plist" and
    // "spark.png" the file read is fx/spark.png under the root.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!readTextureFile(root, (folder / d.textureName).generic_string(), d.png, why)) {
      notes.push_back("texture " + d.textureName + " " + why + "; drawn as a soft dot");
    }
  }
  if (!d.png.empty()) {
    int w = 0;
    int h = 0;
    if (pngSize(d.png, w, h) && (w > ParticleCaps::kTexturePixels || h > ParticleCaps::kTexturePixels)) {
      notes.push_back("texture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
                      std::to_string(ParticleCaps::kTexturePixels) + " a side; drawn as a soft dot");
      // Emptying the bytes also keeps a key from being handed out below; the other values of the
      // definition stand.
      d.png.clear();
    }
  }
  // Drawn anew for each parsed definition that has a picture, so two definitions with the same
  // picture still get different keys.
  if (!d.png.empty()) d.textureKey = gNextTextureKey++;
  return d;
}

// --- ParticleDefinitions ---------------------------------------------------------------------

void ParticleDefinitions::warn(const std::string& line) {
  // Kept in the list as well as printed, so the messages can be looked at later.
  warnings_.push_back(line);
  std::fprintf(stderr, "particles: %s\n", line.c_str());
}

// Reads a definition on first request and answers from byFile_ after that. The sparkle for a
// missing or damaged file is kept too, so such a file warns once and is not looked for again. The
// name is compared as written: two spellings of one path are two entries.
const std::shared_ptr<const ParticleDefinition>& ParticleDefinitions::get(const std::string& file) {
  if (auto it = byFile_.find(file); it != byFile_.end()) return it->second;
  const std::filesystem::path path = root_ / file;
  std::error_code ec;
  ParticleDefinition d;
  if (!std::filesystem::is_regular_file(path, ec)) {
    warn(path.string() + " is missing; drawn as a short generic sparkle");
    // The size declared in this condition stays in scope in the final else, where it sets the
    // length of the buffer.
    d = builtInParticles(file);
  } else if (const auto size = std::filesystem::file_size(path, ec); ec || size > ParticleCaps::kFileBytes) {
    warn(path.string() + " is damaged: " +
         (ec ? "it cannot be read" : "it is larger than " + std::to_string(ParticleCaps::kFileBytes) + " bytes") +
         "; drawn as a short generic sparkle");
    d = builtInParticles(file);
  } else {
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // An empty text does not parse as XML, so a failed read takes the same path as any other
    // damage.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) text.clear();
    std::string problem;
    std::vector<std::string> notes;
    d = parseParticleDefinition(text, file, root_, problem, notes);
    // A problem outranks the notes: cuts made before the damage was found do not matter once the
    // sparkle is used.
    if (!problem.empty()) {
      warn(path.string() + " is damaged: " + problem + "; drawn as a short generic sparkle");
    } else if (!notes.empty()) {
      std::string all;
      // Joined with commas so that a file gives one warning however many values were cut.
      for (const std::string& n : notes) all += (all.empty() ? "" : ", ") + n;
      warn(path.string() + ": " + all);
    }
  }
  return byFile_.emplace(file, std::make_shared<const ParticleDefinition>(std::move(d))).first->second;
}

}  // namespace engine
