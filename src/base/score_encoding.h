#pragma once
// How a best result travels to the score page: the payload, two check bytes in
// front of it, each byte scrambled with the one before it and a 10-byte table,
// and every scrambled byte as three decimal digits. The score server holds the
// same check mask, start byte and table (the application configuration) and
// undoes it with the decoder below, so the two sides cannot drift apart.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// Why a sent text does not decode, in the order the decoder finds it.
enum class ScoreTextFault {
  None,
  NotDigits,       // something other than the digits 0 to 9
  PartialGroup,    // the length is not a multiple of three
  GroupOver255,    // a three-digit group above 255
  NoCheckBytes,    // shorter than the two check bytes
  BadCheckBytes,   // a check byte does not match the payload
};

// The inverse of ScrambleScoreMessage: the message back from its digits.
// On a fault message is left empty.
ScoreTextFault UnscrambleScoreMessage(const std::string& digits, uint8_t startByte,
                                      const std::array<uint8_t, 10>& table, std::string& message);

// The inverse of ScoreMessage: the payload behind two matching check bytes.
ScoreTextFault CheckedScorePayload(const std::string& message, uint8_t checkMask, std::string& payload);

// Both steps with the configuration's bytes: the payload a sent text carries.
ScoreTextFault DecodeScoreText(const std::string& digits, const AppConfig& config, std::string& payload);

// The inverse of ScorePayload: the tab-separated fields in order (a payload
// the game made has five: score, group, name, "plk", "exe").
std::vector<std::string> ScorePayloadFields(const std::string& payload);
