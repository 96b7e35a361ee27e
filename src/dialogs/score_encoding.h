#pragma once
// How a best result travels to the score page: the payload, two check bytes in
// front of it, each byte scrambled with the one before it and a 10-byte table,
// and every scrambled byte as three decimal digits. The page holds the same
// check mask, start byte and table (the application configuration) and undoes it.
#include <cstdint>
#include <string>

#include "base/config.h"

// score TAB group TAB name TAB "plk" TAB "exe".
std::string ScorePayload(int32_t score, const std::string& group, const std::string& name);

// The two check bytes and the payload: the sum of the payload bytes, and the
// sum of each byte XOR the check mask, both modulo 256.
std::string ScoreMessage(const std::string& payload, uint8_t checkMask);

// Byte i of the message becomes previous XOR byte XOR table[i mod 10], where
// previous is the start byte for the first and the plain byte before it
// afterwards, written as three digits "000" to "255".
std::string ScrambleScoreMessage(const std::string& message, uint8_t startByte,
                                 const std::array<uint8_t, 10>& table);

// The address that sends the result: the score page with the encoded message.
std::string BestResultAddress(int32_t score, const std::string& group, const std::string& name,
                              const AppConfig& config);
