#pragma once
// CRC-32 of a table file's plain text: polynomial 0x04C11DB7, most significant
// bit first, initial value and final XOR 0xFFFFFFFF (the variant known as
// CRC-32/BZIP2). An empty input gives 0.
#include <cstddef>
#include <cstdint>

uint32_t Crc32(const uint8_t* bytes, size_t length);
