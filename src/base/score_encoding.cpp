/*
 * Builds the address that reports a result and takes such a text apart again. Going out, the
 * payload gets two check bytes in front, then is scrambled and written as digits; coming in, the
 * steps run backwards and stop at the first fault. Both directions need the same mask, start byte
 * and table, and nothing is kept between calls.
 */
#include "base/score_encoding.h"

#include <utility>

std::string ScorePayload(int32_t score, const std::string& group, const std::string& name) {
  return std::to_string(score) + '\t' + group + '\t' + name + "\tplk\texe";
}

std::string ScoreMessage(const std::string& payload, uint8_t checkMask) {
  uint8_t sum = 0;
  uint8_t maskedSum = 0;
  for (unsigned char c : payload) {
    // Both sums wrap at 256. For "AB" with mask 0x5A, sum is 0x83 and maskedSum is 0x1B + 0x18 =
    // 0x33.
    sum = static_cast<uint8_t>(sum + c);
    maskedSum = static_cast<uint8_t>(maskedSum + (c ^ checkMask));
  }
  // Braces make a string of these two characters; parentheses would read them as a count and a
  // fill character.
  return std::string{static_cast<char>(sum), static_cast<char>(maskedSum)} + payload;
}

std::string ScrambleScoreMessage(const std::string& message, uint8_t startByte,
                                 const std::array<uint8_t, 10>& table) {
  std::string encoded;
  encoded.reserve(3 * message.size());
  uint8_t previous = startByte;
  for (size_t i = 0; i < message.size(); ++i) {
    const uint8_t plain = static_cast<uint8_t>(message[i]);
    // 0x83 with previous 0xA7 and table byte 0x3C gives 0x18, written as "024".
    const uint8_t v = previous ^ plain ^ table[i % table.size()];
    encoded += static_cast<char>('0' + v / 100);
    encoded += static_cast<char>('0' + v / 10 % 10);
    encoded += static_cast<char>('0' + v % 10);
    previous = plain;
  }
  return encoded;
}

std::string BestResultAddress(int32_t score, const std::string& group, const std::string& name,
                              const AppConfig& config) {
  const std::string message = ScoreMessage(ScorePayload(score, group, name), config.scoreCheckMask);
  return ScorePageAddress(config, ScrambleScoreMessage(message, config.scoreStartByte, config.scoreTable));
}

ScoreTextFault UnscrambleScoreMessage(const std::string& digits, uint8_t startByte,
                                      const std::array<uint8_t, 10>& table, std::string& message) {
  message.clear();
  if (digits.find_first_not_of("0123456789") != std::string::npos) return ScoreTextFault::NotDigits;
  if (digits.size() % 3 != 0) return ScoreTextFault::PartialGroup;
  std::string plainBytes;
  plainBytes.reserve(digits.size() / 3);
  uint8_t previous = startByte;
  for (size_t i = 0; i < digits.size(); i += 3) {
    const int v = 100 * (digits[i] - '0') + 10 * (digits[i + 1] - '0') + (digits[i + 2] - '0');
    if (v > 255) return ScoreTextFault::GroupOver255;
    // This needs the plain byte before it, so groups decode strictly in order: "024" with 0xA7 and
    // 0x3C gives 0x83 back.
    const uint8_t plain = static_cast<uint8_t>(v ^ previous ^ table[(i / 3) % table.size()]);
    plainBytes += static_cast<char>(plain);
    previous = plain;
  }
  // Handed over only after every group has decoded, which keeps message empty on a fault.
  message = std::move(plainBytes);
  return ScoreTextFault::None;
}

ScoreTextFault CheckedScorePayload(const std::string& message, uint8_t checkMask, std::string& payload) {
  payload.clear();
  if (message.size() < 2) return ScoreTextFault::NoCheckBytes;
  const std::string carried = message.substr(2);
  // The check bytes are computed afresh from the carried payload, and just the first two
  // characters are compared.
  if (ScoreMessage(carried, checkMask).compare(0, 2, message, 0, 2) != 0) return ScoreTextFault::BadCheckBytes;
  payload = carried;
  return ScoreTextFault::None;
}

ScoreTextFault DecodeScoreText(const std::string& digits, const AppConfig& config, std::string& payload) {
  payload.clear();
  std::string message;
  const ScoreTextFault fault = UnscrambleScoreMessage(digits, config.scoreStartByte, config.scoreTable, message);
  if (fault != ScoreTextFault::None) return fault;
  return CheckedScorePayload(message, config.scoreCheckMask, payload);
}

std::vector<std::string> ScorePayloadFields(const std::string& payload) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t tab = payload.find('\t', start);
    // An empty payload gives one empty field, and two tabs in a row give an empty field between
    // them.
    fields.push_back(payload.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}
