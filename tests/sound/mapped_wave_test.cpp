/*
 * Tests CMappedWave, which opens a wave from a file or from memory, checks its header against the
 * bytes present and then hands out the samples through Read from a moving position. WaveDesc
 * describes a wave, WaveBytes turns it into file bytes, and WaveEntry offers those bytes through
 * both ways of opening. A refused or missing file must leave the object with no data, and reading
 * must stop at the end until Rewind.
 */
#include "sound/mapped_wave.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "sound/wave_files.h"

namespace {

using soundtest::WaveBytes;
using soundtest::WaveDesc;

WaveDesc Samples(size_t count, uint16_t bits = 8) {
  WaveDesc desc;
  desc.bits = bits;
  desc.samples = soundtest::QuietSamples(count);
  return desc;
}

// The same bytes through the file mapping and through the memory entry.
class WaveEntry {
 public:
  // The parameter has the member's name and has been moved from by the time the body runs, so the
  // write must go through this->bytes.
  explicit WaveEntry(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {
    soundtest::WriteBytes(folder.Path() / "w.wav", this->bytes);
  }
  bool OpenFile(CMappedWave& wave) const { return wave.Open((folder.Path() / "w.wav").string()); }
  // The pointer leads into this entry, so the tests declare the entry before the wave, which is
  // then destroyed first.
  bool OpenMemory(CMappedWave& wave) const { return wave.OpenMemory(bytes.data(), bytes.size()); }

 private:
  soundtest::TempFolder folder;
  std::vector<uint8_t> bytes;
};

struct RefusedCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// The header states the claimed size while just the held number of bytes follows it.
WaveDesc Claiming(uint32_t claimed, size_t held) {
  WaveDesc desc = Samples(held);
  desc.claimedDataSize = claimed;
  return desc;
}

TEST(MappedWave, RefusesFilesThatCannotHoldWhatTheirHeaderClaims) {
  // The header takes 44 bytes, so 43 are one too few. The last two rows aim at 32-bit sums:
  // 0xFFFFFFFF plus 44 wraps to 43 and 0xFFFFFFD4 plus 44 wraps to 0, and both would seem to fit
  // into a file of 104 bytes.
  const RefusedCase cases[] = {
      {"empty file", {}},
      {"shorter than the header", Truncated(WaveBytes(Samples(0)), 43)},
      {"data size one more than held", WaveBytes(Claiming(61, 60))},
      {"data size far beyond the file", WaveBytes(Claiming(100000, 60))},
      {"data size that wraps past 32 bits", WaveBytes(Claiming(0xFFFFFFFFu, 60))},
      {"data size that wraps to the header", WaveBytes(Claiming(0xFFFFFFD4u, 60))},
  };
  for (const RefusedCase& c : cases) {
    WaveEntry entry(c.bytes);
    for (bool fromFile : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (fromFile ? " (file)" : " (memory)"));
      CMappedWave wave;
      EXPECT_FALSE(fromFile ? entry.OpenFile(wave) : entry.OpenMemory(wave));
      EXPECT_EQ(wave.DataSize(), 0u);
      uint8_t out[8] = {};
      EXPECT_EQ(wave.Read(out, sizeof out), 0u);
    }
  }
}

TEST(MappedWave, RefusesAMissingFile) {
  soundtest::TempFolder folder;
  CMappedWave wave;
  EXPECT_FALSE(wave.Open((folder.Path() / "none.wav").string()));
  EXPECT_EQ(wave.DataSize(), 0u);
}

TEST(MappedWave, AFailedOpenDropsTheWaveOpenedBefore) {
  WaveEntry good(WaveBytes(Samples(60)));
  WaveEntry bad(WaveBytes(Claiming(61, 60)));
  CMappedWave wave;
  // The first open must succeed, or an empty wave at the end would prove nothing.
  ASSERT_TRUE(good.OpenFile(wave));
  EXPECT_FALSE(bad.OpenFile(wave));
  EXPECT_EQ(wave.DataSize(), 0u);
}

TEST(MappedWave, AcceptsExactAndLongerFilesAndReadsTheHeader) {
  // Seven stray bytes after the samples must not count as data, so the size stays 60 in both
  // rounds.
  for (size_t extra : {0u, 7u}) {
    WaveDesc desc = Samples(60, 16);
    desc.channels = 2;
    desc.rate = 11025;
    std::vector<uint8_t> bytes = WaveBytes(desc);
    bytes.resize(bytes.size() + extra, 0xEE);
    WaveEntry entry(bytes);
    CMappedWave wave;
    ASSERT_TRUE(entry.OpenFile(wave)) << extra;
    EXPECT_EQ(wave.DataSize(), 60u);
    const platform::WaveFormat f = wave.Format();
    EXPECT_EQ(f.formatTag, 1);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.samplesPerSec, 11025u);
    // Two channels of 2 bytes make a frame of 4, which gives 44100 bytes a second.
    EXPECT_EQ(f.avgBytesPerSec, 11025u * 4);
    EXPECT_EQ(f.blockAlign, 4);
    EXPECT_EQ(f.bitsPerSample, 16);
  }
}

TEST(MappedWave, ReadingPastTheEndFillsSilenceOfTheSampleSize) {
  struct Case {
    uint16_t bits;
    uint8_t silence;
  };
  // Silence depends on the sample size: 8-bit samples are unsigned and rest at 128, 16-bit ones
  // are signed and rest at 0.
  for (const Case c : {Case{8, 128}, Case{16, 0}}) {
    SCOPED_TRACE(c.bits);
    WaveDesc desc = Samples(100, c.bits);
    WaveEntry entry(WaveBytes(desc));
    CMappedWave wave;
    ASSERT_TRUE(entry.OpenFile(wave));
    std::vector<uint8_t> skip(40);
    ASSERT_EQ(wave.Read(skip.data(), 40), 40u);

    // Of 100 bytes 40 are gone, so asking for 100 returns 60 and the other 40 are filled with
    // silence. The 0x55 put in beforehand shows that the tail was really written.
    std::vector<uint8_t> out(100, 0x55);
    EXPECT_EQ(wave.Read(out.data(), 100), 60u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 60),
              std::vector<uint8_t>(desc.samples.begin() + 40, desc.samples.end()));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 60, out.end()), std::vector<uint8_t>(40, c.silence));
  }
}

TEST(MappedWave, AtTheEndReadCopiesNothingUntilRewound) {
  WaveDesc desc = Samples(10);
  WaveEntry entry(WaveBytes(desc));
  CMappedWave wave;
  ASSERT_TRUE(entry.OpenFile(wave));
  std::vector<uint8_t> out(10);
  ASSERT_EQ(wave.Read(out.data(), 10), 10u);

  // Once nothing is left, Read returns 0 and leaves the buffer alone; it does not fill it with
  // silence as a partly served read does.
  std::vector<uint8_t> untouched(4, 0x55);
  EXPECT_EQ(wave.Read(untouched.data(), 4), 0u);
  EXPECT_EQ(untouched, std::vector<uint8_t>(4, 0x55));

  wave.Rewind();
  // Cleared, so that the samples of the first read cannot pass for those of the second.
  std::fill(out.begin(), out.end(), 0);
  EXPECT_EQ(wave.Read(out.data(), 10), 10u);
  EXPECT_EQ(out, desc.samples);
}

TEST(MappedWave, ReadsInPiecesGiveTheSamplesInOrder) {
  WaveDesc desc = Samples(50);
  WaveEntry entry(WaveBytes(desc));
  CMappedWave wave;
  ASSERT_TRUE(entry.OpenMemory(wave));
  std::vector<uint8_t> all;
  // Seven does not divide 50, so the last piece holds one sample and silence behind it. Taking
  // just the n bytes reported keeps that silence out, and the following 0 ends the loop.
  uint8_t piece[7];
  while (uint32_t n = wave.Read(piece, sizeof piece)) all.insert(all.end(), piece, piece + n);
  EXPECT_EQ(all, desc.samples);
}

TEST(MappedWave, AZeroLengthDataChunkOpensAndReadsNothing) {
  WaveEntry entry(WaveBytes(Samples(0)));
  CMappedWave wave;
  // An empty data chunk is a valid wave. The size is 0 after a refusal too, so the result of the
  // open is what tells them apart.
  ASSERT_TRUE(entry.OpenFile(wave));
  EXPECT_EQ(wave.DataSize(), 0u);
  uint8_t out[4] = {1, 2, 3, 4};
  EXPECT_EQ(wave.Read(out, 4), 0u);
}

TEST(MappedWave, OpensGameNamesInTheProgramFolder) {
  soundtest::TempFolder folder;
  folder.WriteSound(3, WaveBytes(Samples(12)));
  // The program folder is shared by the whole process, so it is set back to empty at the end for
  // the tests that follow.
  platform::SetProgramFolder(folder.Path().string());
  CMappedWave wave;
  EXPECT_TRUE(wave.Open("WAV\\3.WAV"));
  EXPECT_EQ(wave.DataSize(), 12u);
  platform::SetProgramFolder("");
}

}  // namespace
