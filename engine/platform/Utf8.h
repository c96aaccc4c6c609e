#pragma once
// UTF-8 decoding for text layout. Malformed bytes decode to U+FFFD, one per bad byte, so a broken
// string still lays out instead of stopping.

#include <string_view>
#include <vector>

std::vector<char32_t> DecodeUtf8(std::string_view text);
