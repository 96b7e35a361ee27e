/*
 * Turns a result into the text sent to the score page: the fields are joined by tabs, two check
 * bytes go in front, and the whole is scrambled into decimal digits. BestResultAddress runs these
 * steps in that order.
 */
#include "dialogs/score_encoding.h"

std::string ScorePayload(int32_t score, const std::string& group, const std::string& name) {
  return std::to_string(score) + '\t' + group + '\t' + name + "\tplk\texe";
}

std::string ScoreMessage(const std::string& payload, uint8_t checkMask) {
  uint8_t sum = 0;
  uint8_t maskedSum = 0;
  for (unsigned char c : payload) {
    sum = static_cast<uint8_t>(sum + c);
    // Both sums wrap at 256: 200 + 100 leaves 44.
    maskedSum = static_cast<uint8_t>(maskedSum + (c ^ checkMask));
  }
  return std::string{static_cast<char>(sum), static_cast<char>(maskedSum)} + payload;
}

std::string ScrambleScoreMessage(const std::string& message, uint8_t startByte,
                                 const std::array<uint8_t, 10>& table) {
  std::string encoded;
  encoded.reserve(3 * message.size());
  uint8_t previous = startByte;
  for (size_t i = 0; i < message.size(); ++i) {
    const uint8_t plain = static_cast<uint8_t>(message[i]);
    const uint8_t v = previous ^ plain ^ table[i % table.size()];
    // Fixed width makes the digits separable without a delimiter: 74 becomes "074".
    encoded += static_cast<char>('0' + v / 100);
    encoded += static_cast<char>('0' + v / 10 % 10);
    encoded += static_cast<char>('0' + v % 10);
    // The plain byte is carried on, not the scrambled one, so decoding has to go from front to
    // back.
    previous = plain;
  }
  return encoded;
}

std::string BestResultAddress(int32_t score, const std::string& group, const std::string& name,
                              const AppConfig& config) {
  const std::string message = ScoreMessage(ScorePayload(score, group, name), config.scoreCheckMask);
  return ScorePageAddress(config, ScrambleScoreMessage(message, config.scoreStartByte, config.scoreTable));
}
