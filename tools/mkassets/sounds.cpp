#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "clip_writer.h"

namespace {

// Mixed sounds are summed without limiting, so each peaks at half scale.
constexpr double PeakLevel = 0.5;
constexpr double QuietLevel = 0.02;

using Samples = std::vector<double>;

// Deterministic noise, the same on every build.
struct Noise {
  uint32_t state = 0x2545F491u;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1u << 23) - 1.0;
  }
};

void Ensure(Samples& s, size_t n) {
  if (s.size() < n) s.resize(n, 0.0);
}

// A sine sweep from f0 to f1 Hz with a quick attack and an exponential decay.
void Tone(Samples& s, double start, double length, double f0, double f1, double amp, double decay,
          double harmonics = 0) {
  const size_t first = size_t(start * SampleRate), count = size_t(length * SampleRate);
  Ensure(s, first + count);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / SampleRate, k = double(i) / count;
    const double f = f0 * std::pow(f1 / f0, k);
    phase += 2 * M_PI * f / SampleRate;
    const double env = std::min(1.0, t / 0.004) * std::exp(-decay * t) * (1 - k * k * k);
    s[first + i] += amp * env * (std::sin(phase) + harmonics * std::sin(2 * phase) + harmonics * 0.5 * std::sin(3 * phase));
  }
}

// Filtered noise with a decay: the crack of a pop or a thud.
void Burst(Samples& s, double start, double length, double amp, double decay, double smooth) {
  Noise noise;
  const size_t first = size_t(start * SampleRate), count = size_t(length * SampleRate);
  Ensure(s, first + count);
  double low = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / SampleRate;
    low += (noise.Next() - low) * smooth;
    s[first + i] += amp * low * std::exp(-decay * t) * (1 - double(i) / count);
  }
}

Samples Compose(int n) {
  Samples s;
  switch (n) {
    case 0:  // a row moves down, balls grow in: a soft low blip
      Tone(s, 0, 0.14, 330, 220, 1, 25, 0.3);
      break;
    case 3:  // the board is cleared: a rising fanfare
      Tone(s, 0.00, 0.16, 523.25, 523.25, 0.6, 8, 0.35);
      Tone(s, 0.12, 0.16, 659.25, 659.25, 0.6, 8, 0.35);
      Tone(s, 0.24, 0.16, 783.99, 783.99, 0.6, 8, 0.35);
      Tone(s, 0.36, 0.50, 1046.5, 1046.5, 0.7, 5, 0.35);
      Tone(s, 0.36, 0.50, 659.25, 659.25, 0.35, 5, 0.2);
      break;
    case 4:  // a shot is fired: a quick rising zip
      Tone(s, 0, 0.12, 420, 1400, 1, 18, 0.15);
      Burst(s, 0, 0.03, 0.4, 60, 0.5);
      break;
    case 5:  // a ball button bursts: a pop with a sparkle
      Burst(s, 0, 0.08, 1, 40, 0.35);
      Tone(s, 0.02, 0.22, 1800, 2600, 0.45, 14);
      Tone(s, 0.06, 0.20, 2400, 3200, 0.3, 16);
      break;
    case 6:  // a ball pops
      Burst(s, 0, 0.07, 1, 55, 0.6);
      Tone(s, 0, 0.09, 900, 300, 0.7, 35);
      break;
    case 8:  // a shot lands: a muffled knock
      Burst(s, 0, 0.06, 1, 70, 0.12);
      Tone(s, 0, 0.08, 180, 120, 0.8, 45);
      break;
    case 9:  // a wall bounce, a letter lands: a short tink
      Tone(s, 0, 0.07, 1500, 1450, 1, 60, 0.2);
      break;
    default:  // never played: quiet, short, and each its own pitch
      Tone(s, 0, 0.05, 200.0 + 60 * n, 200.0 + 60 * n, 1, 30);
      break;
  }
  return s;
}

}  // namespace

std::vector<uint8_t> SynthesiseSound(int n) {
  Samples s = Compose(n);
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  const bool quiet = n == 1 || n == 2 || n == 7;
  const double gain = (quiet ? QuietLevel : PeakLevel) / std::max(peak, 1e-9);

  const uint32_t dataBytes = uint32_t(s.size() * 2);
  std::vector<uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  PutU32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, SampleRate);
  PutU32(out, SampleRate * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutU32(out, dataBytes);
  for (double v : s) PutU16(out, uint16_t(int16_t(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767))));
  return out;
}
