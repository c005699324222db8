#include "desktop_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(TOYSHOP_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace play {

namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr int kChunkBytes = 1024;

int mixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// ALSA's library writes lines of its own to standard error while SDL looks for a sound device:
// eight of them on a machine without a sound card ("ALSA lib confmisc.c:855:(parse_card) cannot
// find card '0'", ...), ahead of the runner's one "no sound" line that says the same. While the
// device opens they are held here: dropped when the opening fails, which that line reports,
// and passed on as ALSA would have written them when it works, as warnings about a device in
// use. Afterwards ALSA writes its lines itself again.
class AlsaLinesHeld {
 public:
  AlsaLinesHeld() {
#if defined(TOYSHOP_HAVE_ALSA)
    snd_lib_error_set_handler(&hold);
#endif
  }
  ~AlsaLinesHeld() {
#if defined(TOYSHOP_HAVE_ALSA)
    snd_lib_error_set_handler(nullptr);
#endif
  }
  AlsaLinesHeld(const AlsaLinesHeld&) = delete;
  AlsaLinesHeld& operator=(const AlsaLinesHeld&) = delete;

  void passOn() {
    const std::lock_guard<std::mutex> lock(mutex());
    for (const std::string& line : held()) std::fputs(line.c_str(), stderr);
    held().clear();
  }
  void drop() {
    const std::lock_guard<std::mutex> lock(mutex());
    held().clear();
  }

 private:
  // SDL's audio threads may report through ALSA too.
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::string>& held() {
    static std::vector<std::string> lines;
    return lines;
  }
#if defined(TOYSHOP_HAVE_ALSA)
  static void hold(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string held_line = std::string("ALSA lib ") + file + ":" + std::to_string(line) + ":(" + function + ") " + text;
    if (err != 0) held_line += std::string(": ") + snd_strerror(err);
    const std::lock_guard<std::mutex> lock(mutex());
    held().push_back(held_line + "\n");
  }
#endif
};

}  // namespace

MixerAudio::MixerAudio(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {
  AlsaLinesHeld alsaLines;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    alsaLines.drop();
    std::fprintf(stderr, "toyshop: no sound: %s\n", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
    alsaLines.drop();
    std::fprintf(stderr, "toyshop: no sound: %s\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  alsaLines.passOn();
  Mix_AllocateChannels(kChannels);
  channelOwner_.assign(kChannels, 0);
  open_ = true;
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [file, c] : chunks_) {
    if (c) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::musicPlay(const std::string& file, bool loop) {
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  const std::filesystem::path path = root_ / file;
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(path, ec)) return;  // silence, state kept by the module
  music_ = Mix_LoadMUS(path.string().c_str());
  if (!music_) {
    std::fprintf(stderr, "toyshop: cannot play %s: %s\n", path.string().c_str(), Mix_GetError());
    return;
  }
  Mix_VolumeMusic(mixerVolume(musicVolume_));
  Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudio::musicPause() {
  if (open_) Mix_PauseMusic();
}

void MixerAudio::musicResume() {
  if (open_) Mix_ResumeMusic();
}

void MixerAudio::musicStop() {
  if (open_) Mix_HaltMusic();
}

void MixerAudio::musicVolume(float v) {
  musicVolume_ = v;
  if (open_) Mix_VolumeMusic(mixerVolume(v));
}

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  const std::filesystem::path path = root_ / file;
  std::error_code ec;
  if (open_ && !file.empty() && std::filesystem::is_regular_file(path, ec)) {
    c = Mix_LoadWAV(path.string().c_str());
    if (!c) std::fprintf(stderr, "toyshop: cannot play %s: %s\n", path.string().c_str(), Mix_GetError());
  }
  chunks_.emplace(file, c);
  return c;
}

int MixerAudio::channelOf(unsigned id) const {
  auto it = effects_.find(id);
  if (it == effects_.end() || it->second.channel < 0) return -1;
  const int ch = it->second.channel;
  return channelOwner_[static_cast<std::size_t>(ch)] == id ? ch : -1;
}

void MixerAudio::applyVolume(int channel, float gain) { Mix_Volume(channel, mixerVolume(gain * effectsVolume_)); }

void MixerAudio::effectPlay(unsigned id, const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
  // The mixer has no pitch shift; effects play at their own pitch.
  Effect e;
  e.gain = gain;
  if (Mix_Chunk* c = chunk(file)) {
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch >= 0 && ch < static_cast<int>(channelOwner_.size())) {
      e.channel = ch;
      channelOwner_[static_cast<std::size_t>(ch)] = id;
      applyVolume(ch, gain);
      const float p = std::clamp(pan, -1.0f, 1.0f);
      const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
      const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
      Mix_SetPanning(ch, left, right);  // 255, 255 takes off a panning left by an earlier effect
    }
  }
  effects_[id] = e;
}

void MixerAudio::effectPause(unsigned id) {
  pausedByAll_.erase(id);
  if (const int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}

void MixerAudio::effectResume(unsigned id) {
  pausedByAll_.erase(id);
  if (const int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}

void MixerAudio::effectStop(unsigned id) {
  pausedByAll_.erase(id);
  if (const int ch = channelOf(id); ch >= 0) {
    Mix_HaltChannel(ch);
    channelOwner_[static_cast<std::size_t>(ch)] = 0;
  }
  effects_.erase(id);
}

void MixerAudio::effectsPauseAll() {
  // Only what is playing now; an effect paused on its own stays out of the later resume-all.
  for (const auto& [id, e] : effects_) {
    const int ch = channelOf(id);
    if (ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch)) {
      Mix_Pause(ch);
      pausedByAll_.insert(id);
    }
  }
}

void MixerAudio::effectsResumeAll() {
  for (unsigned id : pausedByAll_) {
    if (const int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
  }
  pausedByAll_.clear();
}

void MixerAudio::effectsStopAll() {
  if (open_) Mix_HaltChannel(-1);
  std::fill(channelOwner_.begin(), channelOwner_.end(), 0u);
  effects_.clear();
  pausedByAll_.clear();
}

void MixerAudio::effectPreload(const std::string& file) { chunk(file); }

void MixerAudio::effectsVolume(float v) {
  effectsVolume_ = v;
  for (const auto& [id, e] : effects_) {
    if (const int ch = channelOf(id); ch >= 0) applyVolume(ch, e.gain);
  }
}

bool MixerAudio::effectFinished(unsigned id) {
  auto it = effects_.find(id);
  if (it == effects_.end()) return true;
  // Silence has no length: it lasts until the game stops it.
  if (it->second.channel < 0) return false;
  const int ch = channelOf(id);
  if (ch >= 0 && Mix_Playing(ch)) return false;
  effects_.erase(it);
  pausedByAll_.erase(id);
  return true;
}

}  // namespace play
