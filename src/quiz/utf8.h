// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 text counted in characters (code points): the program's columns, pads and cuts are.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace duruvu {

bool isContinuationByte(char c);

// Length in characters of UTF-8 text.
int characterCount(std::string_view utf8);

// Byte offset of character `chars`, or the end of the text when it is shorter.
std::size_t byteOffset(std::string_view utf8, std::size_t chars);

// `count` characters from character `first`, fewer where the text ends.
std::string_view characters(std::string_view utf8, std::size_t first, std::size_t count);

// The last `count` characters, or the whole text when it is shorter.
std::string_view lastCharacters(std::string_view utf8, std::size_t count);

// Decodes one well-formed UTF-8 sequence at pos and moves past it. An ill-formed one gives
// nothing and moves past its longest valid prefix (at least one byte), so that each broken
// sequence stands for a single unknown character.
std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& pos);

// The text without the blanks (' ') at either end.
std::string_view trimBlanks(std::string_view text);

void appendUtf8(std::string& out, char32_t codePoint);

// The text without control characters (C0, DEL and C1, and the bidirectional controls), which
// would act on a terminal, hide inside a cell or turn the text around instead of being read.
std::string withoutControlCharacters(std::string_view utf8);

}  // namespace duruvu
