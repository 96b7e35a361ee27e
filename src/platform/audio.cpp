#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "platform/mixer_library.h"
#include "platform/test_support.h"

namespace platform {
namespace {

// Channel 0 is the single voice; the mixing voices follow it.
constexpr int SingleVoiceChannel = 0;
constexpr int FirstMixingChannel = 1;
constexpr int ChannelsWanted = FirstMixingChannel + SoundBuffer::VoiceCount;
// Small enough that a sound starts within a frame or two of being asked for.
constexpr int DeviceChunkBytes = 1024;

// Converting a 22 kHz effect to the device's rate takes over a millisecond,
// more than a frame at the fastest speed, so the single voice keeps what it
// converted. Entries are matched by content: a caller may reuse a buffer.
constexpr size_t SingleVoiceCacheEntries = 16;
constexpr size_t SingleVoiceCacheBytes = 2 * MaxSoundBytes;

// Lost: the device went away while open (unplugged, its server gone); the
// mixer stays open, so that closing frees it, but nothing is handed to it.
enum class DeviceState { Untried, Opening, Open, Failed, Lost };

struct ConvertedImage {
  std::vector<uint8_t> bytes;
  MixChunkPtr chunk;  // null when the mixer could not read the image
};

struct AudioState {
  std::mutex lock;
  DeviceState device = DeviceState::Untried;
  int channels = 0;
  bool lostWhileOpening = false;  // reported between the start of an open and its end
  uint32_t generation = 0;  // counts openings, so buffers notice a new device
  uint32_t lossReportedFor = 0;  // the generation whose loss was last reported
  std::deque<ConvertedImage> singleVoiceCache;
  size_t singleVoiceCacheBytes = 0;
  SoundObserver observer;
  // StartAudioDevice's; joined before the device closes. An SDL thread, so that
  // SDL frees what it keeps per thread when it ends.
  SDL_Thread* opener = nullptr;
};

// Never destroyed: sound buffers held in process-wide arrays free their
// chunks during exit, after function statics may already be gone.
AudioState& State() {
  static AudioState* state = new AudioState;
  return *state;
}

// The mixer, once a device is open: it loaded before the device opened.
const MixerLibrary& Mix() { return *LoadedMixer(); }

bool DeviceOpen(const AudioState& s) { return s.device == DeviceState::Open; }
bool MixerOpen(const AudioState& s) { return s.device == DeviceState::Open || s.device == DeviceState::Lost; }

// A player who hears nothing learns why from one line.
void ReportSilence(const std::string& reason) {
  std::fprintf(stderr, "plinket: the game runs silent: %s\n", reason.c_str());
}

// Runs on the thread that reports the loss (the device's own), never under the
// device's lock. The mixer opens one output device, so any output that goes is ours.
// The line is printed before the device is marked lost, so that whoever sees
// it gone finds the player told; the generation keeps a device opened again
// meanwhile from being marked.
int WatchForLostDevice(void*, SDL_Event* event) {
  if (event->type != SDL_AUDIODEVICEREMOVED || event->adevice.iscapture) return 0;
  AudioState& s = State();
  bool newlyLost = false;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.device == DeviceState::Open && s.lossReportedFor != s.generation) {
      s.lossReportedFor = s.generation;
      newlyLost = true;
    }
    if (s.device == DeviceState::Opening && !s.lostWhileOpening) {
      s.lostWhileOpening = true;
      newlyLost = true;
    }
  }
  if (!newlyLost) return 0;
  ReportSilence("the sound device went away");
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.device == DeviceState::Open && s.generation == s.lossReportedFor) s.device = DeviceState::Lost;
  return 0;
}

void Notify(const SoundRequest& request) {
  SoundObserver observer;
  {
    std::lock_guard<std::mutex> guard(State().lock);
    observer = State().observer;
  }
  if (observer) observer(request);
}

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The mixer's loader converts the file to the device's format; it reads a
// whole WAVE image and never more than the given bytes.
MixChunkPtr ConvertImage(const uint8_t* image, size_t size) {
  if (!image || size == 0 || size > MaxSoundBytes) return nullptr;
  int rate = 0, channels = 0;
  uint16_t format = 0;
  if (!Mix().QuerySpec(&rate, &format, &channels)) return nullptr;
  const uint32_t frameBytes = uint32_t(channels) * SDL_AUDIO_BITSIZE(format) / 8;
  if (!SoundImageFitsBounds(image, size, uint32_t(rate), frameBytes)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(image, static_cast<int>(size));
  return MixChunkPtr(rw ? Mix().LoadWAV_RW(rw, 1) : nullptr);  // the loader closes rw
}

void DropOldestConverted(AudioState& s) {
  ConvertedImage& oldest = s.singleVoiceCache.front();
  s.singleVoiceCacheBytes -= oldest.bytes.size();
  s.singleVoiceCache.pop_front();
}

void ClearConverted(AudioState& s) {
  while (!s.singleVoiceCache.empty()) DropOldestConverted(s);
}

// The image converted for the open device, converting it on first use.
Mix_Chunk* ConvertedForSingleVoice(AudioState& s, const uint8_t* image, size_t size) {
  if (!image || size == 0 || size > MaxSoundBytes) return nullptr;
  for (const ConvertedImage& c : s.singleVoiceCache)
    if (c.bytes.size() == size && std::memcmp(c.bytes.data(), image, size) == 0) return c.chunk.get();
  while (!s.singleVoiceCache.empty() &&
         (s.singleVoiceCache.size() >= SingleVoiceCacheEntries ||
          s.singleVoiceCacheBytes + size > SingleVoiceCacheBytes))
    DropOldestConverted(s);
  ConvertedImage converted;
  converted.bytes.assign(image, image + size);
  converted.chunk = ConvertImage(image, size);
  s.singleVoiceCacheBytes += size;
  s.singleVoiceCache.push_back(std::move(converted));
  return s.singleVoiceCache.back().chunk.get();
}

void PutLe16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  PutLe16(out, static_cast<uint16_t>(v));
  PutLe16(out, static_cast<uint16_t>(v >> 16));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// Raw samples in a known format become a canonical WAVE image for the loader.
std::vector<uint8_t> WaveImage(const WaveFormat& f, const uint8_t* samples, uint32_t length) {
  std::vector<uint8_t> image;
  image.reserve(44 + length);
  PutTag(image, "RIFF");
  PutLe32(image, 36 + length);
  PutTag(image, "WAVE");
  PutTag(image, "fmt ");
  PutLe32(image, 16);
  PutLe16(image, f.formatTag);
  PutLe16(image, f.channels);
  PutLe32(image, f.samplesPerSec);
  PutLe32(image, f.avgBytesPerSec);
  PutLe16(image, f.blockAlign);
  PutLe16(image, f.bitsPerSample);
  PutTag(image, "data");
  PutLe32(image, length);
  image.insert(image.end(), samples, samples + length);
  return image;
}

bool PlayableFormat(const WaveFormat& f) {
  constexpr uint16_t Pcm = 1;
  if (f.formatTag != Pcm) return false;
  if (f.channels < 1 || f.channels > 2) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
  if (f.samplesPerSec < 100 || f.samplesPerSec > 200000) return false;
  return f.blockAlign == f.channels * f.bitsPerSample / 8;
}

}  // namespace

bool SoundImageFitsBounds(const uint8_t* image, size_t size, uint32_t deviceRate, uint32_t deviceFrameBytes) {
  if (size < 12 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) return false;
  const uint8_t* format = nullptr;
  uint64_t presentData = 0;
  bool sawData = false;
  size_t at = 12;
  // Chunks after the first format and data chunks are never read.
  while (at + 8 <= size && !(format && sawData)) {
    const uint32_t length = Le32(image + at + 4);
    // The loader allocates what a chunk claims before it reads: no claim may
    // exceed what any sound may hold (a shorter file is played as far as it goes).
    if (length > MaxSoundBytes) return false;
    const size_t present = std::min<size_t>(length, size - at - 8);
    // The loader takes the first of each.
    if (!format && std::memcmp(image + at, "fmt ", 4) == 0 && present >= 16) format = image + at + 8;
    if (!sawData && std::memcmp(image + at, "data", 4) == 0) {
      presentData = present;
      sawData = true;
    }
    at += 8 + size_t(length) + (length & 1);
  }
  if (!format) return true;  // the loader refuses it without converting anything
  // Decoded frames (compressed formats have fewer bits per sample) stretched
  // to the device's rate and frame must stay within the bound.
  const uint64_t channels = std::max<uint16_t>(1, Le16(format + 2));
  const uint64_t rate = std::max<uint32_t>(1, Le32(format + 4));
  const uint64_t bits = std::max<uint16_t>(1, Le16(format + 14));
  const uint64_t frames = presentData * 8 / std::max<uint64_t>(1, bits * channels);
  const uint64_t stretch = (uint64_t{deviceRate} + rate - 1) / rate;
  return frames * std::max<uint64_t>(1, stretch) * deviceFrameBytes <= MaxConvertedSoundBytes;
}

void MixChunkFree::operator()(Mix_Chunk* chunk) const {
  if (chunk) Mix().FreeChunk(chunk);  // only the mixer makes chunks
}

namespace {

// Opens the device without holding the state's lock: SDL's audio start can take
// a tenth of a second (it waits for its device watcher), and plays made meanwhile
// must stay silent, not wait.
void OpenDeviceUnlocked(AudioState& s) {
  bool open = false;
  int channels = 0;
  // Watched before the device starts: one that fails at once reports its loss
  // before the open returns.
  SDL_AddEventWatch(WatchForLostDevice, nullptr);
  std::string failure;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = std::string("no sound device: ") + SDL_GetError();
  } else {
    // Loaded only for a device that is there: without one the game never needs it.
    const MixerLibrary* mixer = LoadMixer(failure);  // failure says why when it is missing
    if (mixer && mixer->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, DeviceChunkBytes) != 0) {
      failure = std::string("the sound device did not open: ") + SDL_GetError();
    } else if (mixer) {
      channels = mixer->AllocateChannels(ChannelsWanted);
      open = channels > SingleVoiceChannel;
      if (!open) {
        failure = "the mixer gave no voice";
        mixer->CloseAudio();
      }
    }
    if (!open) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!open) {
    SDL_DelEventWatch(WatchForLostDevice, nullptr);
    ReportSilence(failure);
  }
  std::lock_guard<std::mutex> guard(s.lock);
  s.device = !open ? DeviceState::Failed : s.lostWhileOpening ? DeviceState::Lost : DeviceState::Open;
  s.lostWhileOpening = false;
  s.channels = open ? channels : 0;
  if (open) ++s.generation;
}

void JoinOpener(AudioState& s) {
  SDL_Thread* opener;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    opener = s.opener;
    s.opener = nullptr;
  }
  if (opener) SDL_WaitThread(opener, nullptr);
}

int OpenerMain(void*) {
  OpenDeviceUnlocked(State());
  return 0;
}

}  // namespace

bool OpenAudioDevice() {
  AudioState& s = State();
  JoinOpener(s);
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.device != DeviceState::Untried) return DeviceOpen(s);
    s.device = DeviceState::Opening;
  }
  OpenDeviceUnlocked(s);
  std::lock_guard<std::mutex> guard(s.lock);
  return DeviceOpen(s);
}

void StartAudioDevice() {
  AudioState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (s.device != DeviceState::Untried || s.opener) return;
  s.device = DeviceState::Opening;
  s.opener = SDL_CreateThread(OpenerMain, "audio open", nullptr);
  if (!s.opener) s.device = DeviceState::Failed;  // no thread: the game plays silently
}

void CloseAudioDevice() {
  AudioState& s = State();
  JoinOpener(s);
  // Outside the lock: a loss being reported holds the watch list while it waits for it.
  SDL_DelEventWatch(WatchForLostDevice, nullptr);
  std::lock_guard<std::mutex> guard(s.lock);
  if (MixerOpen(s)) {
    Mix().HaltChannel(-1);
    ClearConverted(s);
    Mix().CloseAudio();
    // The mixer's loaders and the audio subsystem go too, so nothing of them is left at exit.
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.device = DeviceState::Untried;
  s.channels = 0;
}

bool AudioDeviceOpen() {
  std::lock_guard<std::mutex> guard(State().lock);
  return DeviceOpen(State());
}

bool MixingPathSupported() {
  AudioState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return !DeviceOpen(s) || s.channels >= ChannelsWanted;
}

void SetSoundObserver(SoundObserver observer) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().observer = std::move(observer);
}

void PlaySoundImage(int soundNumber, const uint8_t* image, size_t size, bool noStop) {
  SoundRequest request;
  request.soundNumber = soundNumber;
  request.path = SoundPath::PlaySound;
  {
    AudioState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (DeviceOpen(s)) {
      bool busy = Mix().Playing(SingleVoiceChannel) != 0;
      request.skipped = busy && noStop;
      request.cut = busy && !noStop;
      if (!request.skipped) {
        Mix().HaltChannel(SingleVoiceChannel);
        if (Mix_Chunk* chunk = ConvertedForSingleVoice(s, image, size))
          Mix().PlayChannelTimed(SingleVoiceChannel, chunk, 0, -1);
      }
    }
  }
  Notify(request);
}

bool SingleVoicePlaying() {
  AudioState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return DeviceOpen(s) && Mix().Playing(SingleVoiceChannel) != 0;
}

std::unique_ptr<SoundDevice> SoundDevice::Create() {
  if (!MixingPathSupported()) return nullptr;
  return std::unique_ptr<SoundDevice>(new SoundDevice());
}

bool SoundDevice::SetCooperativeLevelNormal(OsWindow*) { return true; }

SoundBuffer::SoundBuffer(const WaveFormat& format, uint32_t bytes, int voice)
    : format(format), size(bytes), voice(voice) {}

std::unique_ptr<SoundBuffer> SoundBuffer::Create(SoundDevice&, const WaveFormat& format,
                                                 uint32_t bytes, int voice) {
  if (!PlayableFormat(format) || bytes < 4 || bytes > MaxSoundBytes) return nullptr;
  if (voice < 0 || voice >= VoiceCount) return nullptr;
  return std::unique_ptr<SoundBuffer>(new SoundBuffer(format, bytes, voice));
}

SoundBuffer::~SoundBuffer() { FreeChunk(); }

void SoundBuffer::FreeChunk() {
  if (!chunk) return;
  std::lock_guard<std::mutex> guard(State().lock);
  chunk.reset();
}

uint8_t* SoundBuffer::Lock() {
  staging.assign(size, 0);
  return staging.data();
}

void SoundBuffer::Unlock(uint32_t length) {
  FreeChunk();
  if (length > staging.size()) length = static_cast<uint32_t>(staging.size());
  std::vector<uint8_t> image = WaveImage(format, staging.data(), length);
  staging.clear();
  staging.shrink_to_fit();
  AudioState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!DeviceOpen(s)) return;
  // A conversion that fails counts as done: the sound stays silent on this device.
  chunk = ConvertImage(image.data(), image.size());
  chunkGeneration = s.generation;
}

bool SoundBuffer::IsLost() const {
  AudioState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return DeviceOpen(s) && chunkGeneration != s.generation;
}

bool SoundBuffer::Restore() {
  FreeChunk();
  return true;
}

void SoundBuffer::Play() {
  SoundRequest request;
  request.soundNumber = voice;
  request.path = SoundPath::DirectSound;
  {
    AudioState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (DeviceOpen(s) && chunk && chunkGeneration == s.generation) {
      int channel = FirstMixingChannel + voice;
      request.restarted = Mix().Playing(channel) != 0;
      Mix().PlayChannelTimed(channel, chunk.get(), 0, -1);
    }
  }
  Notify(request);
}

bool SoundBuffer::IsPlaying() const {
  AudioState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return DeviceOpen(s) && chunk && chunkGeneration == s.generation &&
         Mix().Playing(FirstMixingChannel + voice) != 0;
}

}  // namespace platform
