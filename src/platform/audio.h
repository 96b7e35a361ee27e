#pragma once
// The sound service: one SDL2_mixer device with a single voice (the game's
// PlaySound path: a new sound cuts the playing one) and one voice per sound
// buffer (its DirectSound path: different sounds mix, a repeated one restarts).
// WAVE bytes are converted to the device's format by the mixer library.
// Without a device every play is silent and nothing else changes but one line
// on standard error saying why ("plinket: the game runs silent: ..."). Playing hands
// the sound to the mixer and returns; it never waits for a voice.
//
//   device        OpenAudioDevice, CloseAudioDevice, MixingPathSupported
//   single voice  PlaySoundImage, SingleVoicePlaying
//   mixing path   SoundDevice, SoundBuffer
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace platform {

// Frees a converted sound with the mixer (which first stops a voice playing it).
struct MixChunkFree {
  void operator()(Mix_Chunk* chunk) const;
};
using MixChunkPtr = std::unique_ptr<Mix_Chunk, MixChunkFree>;

struct OsWindow;

// Largest sound the layer holds or converts: far beyond the game's short
// effects, and a bound that a hostile file cannot push memory past.
constexpr size_t MaxSoundBytes = 16u << 20;

// Largest converted sound: a sound of the largest size at half the device's
// rate, in its format, with room to spare.
constexpr uint64_t MaxConvertedSoundBytes = 8ull * MaxSoundBytes;

// True when a whole sound file image may go to the mixer's loader: a RIFF WAVE
// file (other formats would reach the library's music decoders), no chunk
// claiming more than MaxSoundBytes, and its samples converted to the device's
// rate and frame size staying within MaxConvertedSoundBytes. Images that fail
// play silently.
bool SoundImageFitsBounds(const uint8_t* image, size_t size, uint32_t deviceRate, uint32_t deviceFrameBytes);

// The 16-byte PCM wave format record of a WAVE file.
struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

// Opens the device once (start-up, main thread); later calls return the same
// answer until CloseAudioDevice. False when there is no audio device. A
// device that goes away while open leaves every later play silent. A failed
// open and a loss each print their one line.
bool OpenAudioDevice();
// Opens the device on a thread of its own and returns at once: start-up does not
// wait for it. Plays made before it is open are silent; buffers filled meanwhile
// count as lost once it opens and refill themselves when played.
void StartAudioDevice();
// Stops every voice and closes the device (waiting for a StartAudioDevice still
// opening it); buffers made before it are "lost"
// and refill themselves when played on a device opened later.
void CloseAudioDevice();
// True while a device is open and has not gone away.
bool AudioDeviceOpen();
// False only when a device is open but the mixer cannot give one voice per
// sound; without a device the mixing path is still there, silent.
bool MixingPathSupported();


// Plays a whole WAVE file image on the single voice, stopping what it plays,
// or, with noStop, doing nothing while it plays. The bytes are converted on the
// first play and the result kept, so the caller's buffer need not outlive the call.
void PlaySoundImage(int soundNumber, const uint8_t* image, size_t size, bool noStop);
bool SingleVoicePlaying();

// The mixing path's device object; exists only while MixingPathSupported.
class SoundDevice {
 public:
  static std::unique_ptr<SoundDevice> Create();
  // The game binds the device to its window; voices on Linux are not tied to
  // windows, so any window (or none) is accepted.
  bool SetCooperativeLevelNormal(OsWindow* window);

 private:
  SoundDevice() = default;
};

// One sound held ready on its own voice (the game's static DirectSound buffer).
class SoundBuffer {
 public:
  // Voices are numbered 0 to VoiceCount - 1, one per sound.
  static constexpr int VoiceCount = 10;

  // Null when the format is not 8- or 16-bit PCM with one or two channels, the
  // size is not between 4 bytes and MaxSoundBytes, or the voice is out of range.
  static std::unique_ptr<SoundBuffer> Create(SoundDevice& device, const WaveFormat& format,
                                             uint32_t bytes, int voice);
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  uint32_t Size() const { return size; }
  // The whole buffer to write the samples into, until Unlock.
  uint8_t* Lock();
  // Hands the first length bytes written to the mixer.
  void Unlock(uint32_t length);
  // True when the samples were converted for a device that has since closed.
  bool IsLost() const;
  // Gives a lost buffer back its storage; the caller fills it again.
  bool Restore();
  // Plays once from the start, restarting the voice when it still plays.
  void Play();
  bool IsPlaying() const;

 private:
  SoundBuffer(const WaveFormat& format, uint32_t bytes, int voice);
  void FreeChunk();

  WaveFormat format;
  uint32_t size;
  int voice;
  std::vector<uint8_t> staging;
  MixChunkPtr chunk;
  uint32_t chunkGeneration = 0;  // the device opening the chunk was converted for
};

}  // namespace platform
