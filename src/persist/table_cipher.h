#pragma once
// The table-file message cipher: DES in CBC mode with an all-zero initialisation
// vector, and a length framing that always adds 1 to 8 bytes. The last plain
// block's byte 7 tells how many of its bytes are data (0 to 7); when the message
// fills whole blocks, an extra block of random filler with byte 7 = 0 follows.
#include <cstddef>
#include <cstdint>

#include "persist/des.h"

// Length of the cipher text of a message of n bytes: 8 * floor(n / 8) + 8.
size_t EncipheredLength(size_t n);

// Enciphers n bytes into output and returns EncipheredLength(n). When room is
// smaller than that, nothing is written: a first call can size the buffer.
size_t Encipher(const uint8_t* input, size_t n, uint8_t* output, size_t room, const DesKey& key);

// Deciphers the whole blocks of the m cipher bytes (a trailing partial block is
// ignored) and returns the plain length, or 0 when there is no whole block.
// When room is smaller than the whole blocks (or not positive), nothing is
// written and their length is returned. The result comes from the last block's
// byte 7 read as a signed value, so damaged input can give a negative length or
// one beyond the bytes written: callers check it.
ptrdiff_t Decipher(const uint8_t* cipher, size_t m, uint8_t* output, ptrdiff_t room,
                   const DesKey& key);
