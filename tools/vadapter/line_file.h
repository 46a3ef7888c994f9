// The lines of a --file.
#pragma once

#include <string>
#include <vector>

namespace vadapter {

// The non-empty lines of the file at path, a trailing CR dropped (files
// written on Windows). Throws std::runtime_error if it cannot be read or has
// no such line.
std::vector<std::string> readLineFile(const std::string &path);

}  // namespace vadapter
