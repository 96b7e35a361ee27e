#pragma once
// The ten sound effects, synthesised: 16-bit mono PCM with the canonical 44-byte header.
#include <cstdint>
#include <vector>

constexpr int SoundCount = 10;
constexpr int SampleRate = 22050;

// The whole WAVE file of sound n (0..9).
std::vector<uint8_t> SynthesiseSound(int n);
