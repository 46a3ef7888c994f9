// The typed command goes out one byte per character: its UTF-8 text in Latin-1.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace cantester {

// SendEdit holds a character that cannot go out as one byte. what() has no
// full stop, like ConversionError's: the error box adds it.
class UnsendableText : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One byte per character of `utf8`: U+0001 to U+00FF as that byte. Any other
// character (above U+00FF, U+0000, or a byte that is not well-formed UTF-8)
// throws UnsendableText naming it:
//   singleByteText("t7FF0") == "t7FF0"   singleByteText("\u00e9") == "\xE9"
//   singleByteText("\u0416") throws
//     "SendEdit holds a character that is not single-byte (Latin-1): '\u0416'"
std::string singleByteText(std::string_view utf8);

}  // namespace cantester
