/*
 * Loads a file into memory as its non-empty lines, and throws rather than return an empty list,
 * because LineGenerator takes its index modulo the number of lines.
 */
#include "line_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace vadapter {

std::vector<std::string> readLineFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": " + std::strerror(errno));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
    }
    // getline ends the loop at the end of the file and on a read error alike; bad() tells the
    // error apart.
    if (in.bad()) throw std::runtime_error(path + ": read failed");
    if (lines.empty()) throw std::runtime_error(path + ": no line to send");
    return lines;
}

}  // namespace vadapter
