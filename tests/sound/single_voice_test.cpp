/*
 * Tests how the platform's single voice takes wave images from memory, and the bounds an image
 * must meet before it is decoded. The images come from WaveBytes and are then altered in one
 * respect. SingleVoicePlaying tells whether an image was accepted, while the fixture's requests
 * list also counts those that stayed silent. The bounds test calls SoundImageFitsBounds directly
 * and needs no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio.h"
#include "sound/sound_test_fixture.h"

namespace {

using soundtest::SoundTest;

TEST_F(SoundTest, TheSingleVoiceJudgesABufferByItsBytesNotItsAddress) {
  std::vector<uint8_t> image = soundtest::WaveBytes(soundtest::OneSecond());
  const std::vector<uint8_t> wave = image;
  // Junk of the same length is played first from the same memory. If a refusal were remembered by
  // address, the good wave copied in below would be refused as well.
  std::fill(image.begin(), image.end(), 'x');
  platform::PlaySoundImage(0, image.data(), image.size(), false);
  EXPECT_FALSE(platform::SingleVoicePlaying());

  std::copy(wave.begin(), wave.end(), image.begin());
  platform::PlaySoundImage(0, image.data(), image.size(), false);
  EXPECT_TRUE(platform::SingleVoicePlaying());
}

TEST_F(SoundTest, TheSingleVoiceKeepsPlayingAfterTheCallersBufferIsGone) {
  {
    // The image is freed at the end of this block while its second of sound is still running, so
    // the voice must not depend on the caller's memory.
    std::vector<uint8_t> image = soundtest::WaveBytes(soundtest::OneSecond());
    platform::PlaySoundImage(0, image.data(), image.size(), false);
  }
  EXPECT_TRUE(platform::SingleVoicePlaying());
}

TEST_F(SoundTest, ManyDifferentImagesStillPlayEachOne) {
  // Forty images share ten sound numbers, so each number comes with four different images. They
  // differ in the first sample alone, and a lookup by number or length would confuse them.
  for (int i = 0; i < 40; ++i) {
    soundtest::WaveDesc desc = soundtest::OneSecond();
    desc.samples[0] = static_cast<uint8_t>(i);
    const std::vector<uint8_t> image = soundtest::WaveBytes(desc);
    platform::PlaySoundImage(i % 10, image.data(), image.size(), false);
    ASSERT_TRUE(platform::SingleVoicePlaying()) << i;
  }
  EXPECT_EQ(requests.size(), 40u);
}

}  // namespace

// What reaches the mixer's loader: WAVE files only, no chunk claiming more than
// any sound holds, and no conversion that grows past the bound.
TEST(SoundImageBounds, OnlyBoundedWaveImagesGoToTheLoader) {
  using soundtest::WaveBytes;
  using soundtest::WaveDesc;
  const WaveDesc plain = soundtest::OneSecond();
  WaveDesc truncated = plain;
  truncated.claimedDataSize = plain.rate * 2;  // a cut-off file still plays what it has
  WaveDesc huge = plain;
  huge.claimedDataSize = 0xFFFFFFFFu;
  WaveDesc slow = plain;
  slow.rate = 1;  // 4096 samples at 1 Hz: over 700 MB at 44.1 kHz
  // 4096 seconds at 44100 frames of 4 bytes make 722,534,400 bytes, out of an image of a few
  // kilobytes.
  slow.samples.resize(4096, 128);
  std::vector<uint8_t> ogg = WaveBytes(plain);
  std::copy_n("OggS", 4, ogg.begin());
  std::vector<uint8_t> noData = WaveBytes(plain);
  // The RIFF header takes 12 bytes and the format chunk 24, so the cut at 36 falls just before the
  // data chunk.
  noData.resize(36);
  std::vector<uint8_t> trailer = WaveBytes(plain);  // never read: it follows the data
  trailer.insert(trailer.end(), {'L', 'I', 'S', 'T', 0xFF, 0xFF, 0xFF, 0xFF});
  std::vector<uint8_t> before = WaveBytes(plain);  // read past on the way to the data
  // Offset 12 is directly after the word WAVE. The size is little-endian, so these four bytes
  // claim 0x7FFFFFFF, which the walk meets before it finds the format.
  before.insert(before.begin() + 12, {'j', 'u', 'n', 'k', 0xFF, 0xFF, 0xFF, 0x7F});
  const struct {
    const char* name;
    std::vector<uint8_t> image;
    bool fits;
  } cases[] = {
      {"plain", WaveBytes(plain), true},
      {"truncated", WaveBytes(truncated), true},
      {"claims 4 GiB", WaveBytes(huge), false},
      {"1 Hz", WaveBytes(slow), false},
      {"not RIFF", ogg, false},
      {"header only", noData, true},
      {"huge chunk after the data", trailer, true},
      {"huge chunk before the format", before, false},
      {"too short", std::vector<uint8_t>(8, 0), false},
  };
  // 44100 is the output rate and 4 the bytes of an output frame, from which the converted size is
  // worked out.
  for (const auto& c : cases)
    EXPECT_EQ(platform::SoundImageFitsBounds(c.image.data(), c.image.size(), 44100, 4), c.fits) << c.name;
}

TEST_F(SoundTest, AnImageClaimingMoreThanAnySoundPlaysSilently) {
  soundtest::WaveDesc desc = soundtest::OneSecond();
  // The claim is close to 4 GiB. The request is still recorded, which shows that the image was
  // turned down after the call and not before it.
  desc.claimedDataSize = 0xFFFFFF00u;
  const std::vector<uint8_t> image = soundtest::WaveBytes(desc);
  platform::PlaySoundImage(0, image.data(), image.size(), false);
  EXPECT_FALSE(platform::SingleVoicePlaying());
  EXPECT_EQ(requests.size(), 1u);
}
