#pragma once
// The board keeps no sender's address: only a keyed hash of it (HMAC-SHA-256,
// cut to 128 bits), enough to tell senders apart and nothing to read an
// address back from. The key is generated on first run and kept in the data
// folder; it is never logged, and servers that share a database should share it.
#include <string>

constexpr size_t SenderKeyBytes = 32;

// The key in folder/sender.key, made (random, mode 0600) when missing.
// Throws std::runtime_error saying why it could not be read or made.
std::string LoadOrCreateSenderKey(const std::string& folder);

// 32 hex digits.
std::string SenderHash(const std::string& key, const std::string& address);
