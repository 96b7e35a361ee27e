/*
 * Checks the text a score result is sent as, from payload to web address and back. A payload of
 * tab-separated fields gets two check bytes in front, is scrambled into three-digit groups and is
 * put behind "&e=" in the address; the decoder runs the same path backwards. Unscramble undoes the
 * scramble apart from the code under test, so an error made alike in both directions still shows.
 * The tests share one built-in configuration and copy it before changing its bytes.
 */
#include "base/score_encoding.h"

#include <gtest/gtest.h>

namespace {

const AppConfig Built = DefaultConfig("/game");

// What the score page does: digits back to bytes, the scramble undone.
std::string Unscramble(const std::string& digits, const AppConfig& config) {
  std::string message;
  uint8_t previous = config.scoreStartByte;
  // A leftover of one or two digits is ignored; adding 2 to i rather than taking it from size()
  // keeps the unsigned sum from wrapping on an empty text.
  for (size_t i = 0; i + 2 < digits.size(); i += 3) {
    const int v = std::stoi(digits.substr(i, 3));
    const uint8_t plain = static_cast<uint8_t>(v ^ previous ^ config.scoreTable[(i / 3) % 10]);
    message += static_cast<char>(plain);
    // The chain runs on the plain byte, not on the digit group, since the scramble XORs each byte
    // with the plain one before it.
    previous = plain;
  }
  return message;
}

TEST(ScoreEncoding, PayloadNamesScoreGroupAndPlayerThenTheGame) {
  EXPECT_EQ(ScorePayload(12, "3", "Ann"), "12\t3\tAnn\tplk\texe");
  EXPECT_EQ(ScorePayload(-5, "1", ""), "-5\t1\t\tplk\texe");
}

TEST(ScoreEncoding, CheckBytesAreTheSumsOfThePlainAndTheMaskedBytes) {
  // '1' + '2' = 49 + 50; (49 ^ 0x5A) + (50 ^ 0x5A) = 107 + 104.
  EXPECT_EQ(ScoreMessage("12", 0x5A), std::string("\x63\xD3", 2) + "12");
  EXPECT_EQ(ScoreMessage("", 0x5A), std::string(2, '\0'));
  // Sums wrap at 256.
  EXPECT_EQ(ScoreMessage("\xFF\x02", 0x00), std::string("\x01\x01\xFF\x02", 4));
}

TEST(ScoreEncoding, EncodedTextIsThreeDigitsPerMessageByte) {
  for (const std::string name : {"Ann", "", "a name of twenty cha", "\xE9t\xE9\x7F\xFF"}) {
    const std::string payload = ScorePayload(123456, "2", name);
    const std::string encoded =
        ScrambleScoreMessage(ScoreMessage(payload, Built.scoreCheckMask), Built.scoreStartByte, Built.scoreTable);
    // The 2 is for the check bytes: "Ann" gives a payload of 20 bytes and so 3 * 22 = 66 digits.
    ASSERT_EQ(encoded.size(), 3 * (payload.size() + 2)) << name;
    EXPECT_EQ(encoded.find_first_not_of("0123456789"), std::string::npos) << name;
    for (size_t i = 0; i < encoded.size(); i += 3)
      EXPECT_LE(std::stoi(encoded.substr(i, 3)), 255) << name << " at " << i;
    EXPECT_EQ(Unscramble(encoded, Built), ScoreMessage(payload, Built.scoreCheckMask)) << name;
  }
}

TEST(ScoreEncoding, KnownResultEncodesAsThePageExpects) {
  // Worked out apart from this code, from the built-in mask 0x5A, start byte 0xA7 and table.
  EXPECT_EQ(ScrambleScoreMessage(ScoreMessage(ScorePayload(12, "3", "Ann"), 0x5A), 0xA7, Built.scoreTable),
            "251066151124062232082003158224091103134120103190117086");
  EXPECT_EQ(BestResultAddress(12, "3", "Ann", Built),
            PLINKET_SCORE_HOST "/cgi-bin/gameres.pl?g=plk&e="
            "251066151124062232082003158224091103134120103190117086");
}

TEST(ScoreEncoding, ConfiguredBytesChangeTheEncoding) {
  AppConfig other = Built;
  ApplyConfigText("score_check_mask = 1\nscore_start_byte = 2\nscore_table_hex = 00000000000000000000\n", other);
  const std::string message = ScoreMessage("7\t1\tx\tplk\texe", other.scoreCheckMask);
  // The bytes of this payload sum to 909, which wraps to 141, and 141 ^ 2 = 143. That has three
  // digits already, so the unpadded to_string matches the group.
  const std::string encoded = ScrambleScoreMessage(message, other.scoreStartByte, other.scoreTable);
  // With a zero table each digit group is the byte XOR the one before it.
  EXPECT_EQ(encoded.substr(0, 3), std::to_string(static_cast<uint8_t>(message[0]) ^ 2));
  EXPECT_NE(BestResultAddress(7, "1", "x", other), BestResultAddress(7, "1", "x", Built));
}

}  // namespace

namespace {

struct SentResult {
  int32_t score;
  const char* group;
  std::string name;
};

TEST(ScoreDecoding, GivesBackExactlyWhatTheGameSent) {
  const SentResult results[] = {
      {1, "1", ""},                                   // the least the game sends
      {0, "2", "A"},
      {INT32_MAX, "3", std::string(64, 'W')},         // the highest score, the longest name
      {-7, "3", "neg"},
      {405060, "2", "Ren\xE9\x65 M\xFCller \xDF\xFF"},  // Latin-1 bytes as the game holds them
      {99, "1", "tab-free, \"quoted\" & <angled>"},
  };
  // With mask 0 both check bytes are the same sum, and start byte 255 cancels the first table byte
  // ff, so the first group is the first check byte unchanged.
  for (const AppConfig& config : {Built, [] {
         AppConfig other = Built;
         ApplyConfigText("score_check_mask = 0\nscore_start_byte = 255\nscore_table_hex = ffffffffffffffffffff\n",
                         other);
         return other;
       }()}) {
    for (const SentResult& sent : results) {
      const std::string address = BestResultAddress(sent.score, sent.group, sent.name, config);
      const std::string digits = address.substr(address.find("&e=") + 3);
      std::string payload = "stale";
      ASSERT_EQ(DecodeScoreText(digits, config, payload), ScoreTextFault::None) << sent.name;
      EXPECT_EQ(payload, ScorePayload(sent.score, sent.group, sent.name));
      const std::vector<std::string> fields = ScorePayloadFields(payload);
      EXPECT_EQ(fields, (std::vector<std::string>{std::to_string(sent.score), sent.group, sent.name, "plk", "exe"}));
    }
  }
}

TEST(ScoreDecoding, RefusesTextsTheGameNeverMakes) {
  const std::string good = ScrambleScoreMessage(ScoreMessage(ScorePayload(12, "3", "Ann"), Built.scoreCheckMask),
                                                Built.scoreStartByte, Built.scoreTable);
  // Changing the units digit to 0, or 0 to 1, keeps the group at 255 or less, so the check bytes
  // are what fails and not the range.
  std::string flippedCheck = good;
  flippedCheck[2] = flippedCheck[2] == '0' ? '1' : '0';  // first check byte changed
  std::string flippedPayload = good;
  flippedPayload.replace(good.size() - 3, 3, good.substr(good.size() - 3) == "000" ? "001" : "000");
  // A text can break several rules: " 123456" has seven characters yet reports NotDigits, so that
  // fault comes before PartialGroup. The first six digits of the good text fail because its
  // payload sums to 1120, which wraps to 96, while an empty payload sums to 0.
  const struct {
    std::string digits;
    ScoreTextFault fault;
  } cases[] = {
      {"", ScoreTextFault::NoCheckBytes},
      {"123", ScoreTextFault::NoCheckBytes},
      {good.substr(0, 6), ScoreTextFault::BadCheckBytes},  // the check bytes without their payload
      {good + "1", ScoreTextFault::PartialGroup},
      {good.substr(0, good.size() - 2), ScoreTextFault::PartialGroup},
      {"12a456", ScoreTextFault::NotDigits},
      {" 123456", ScoreTextFault::NotDigits},
      {"-12456", ScoreTextFault::NotDigits},
      {"000256000", ScoreTextFault::GroupOver255},
      {"999000000", ScoreTextFault::GroupOver255},
      {flippedCheck, ScoreTextFault::BadCheckBytes},
      {flippedPayload, ScoreTextFault::BadCheckBytes},
  };
  for (const auto& c : cases) {
    std::string payload = "stale";
    EXPECT_EQ(DecodeScoreText(c.digits, Built, payload), c.fault) << c.digits;
    EXPECT_EQ(payload, "") << c.digits;
  }
}

// n tabs give n + 1 fields, so an empty payload is one empty field and a closing tab adds an empty
// one at the end.
TEST(ScoreDecoding, PayloadFieldsSplitAtEveryTab) {
  EXPECT_EQ(ScorePayloadFields(""), std::vector<std::string>{""});
  EXPECT_EQ(ScorePayloadFields("a\t\tb\t"), (std::vector<std::string>{"a", "", "b", ""}));
}

}  // namespace
