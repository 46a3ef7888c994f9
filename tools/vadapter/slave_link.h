// The --link symlink to the terminal, removed when vadapter ends.
#pragma once

#include <string>

namespace vadapter {

class SlaveLink {
public:
    // Makes linkPath point to target; a symlink already there is replaced,
    // anything else is left alone and refused. Throws std::system_error.
    SlaveLink(std::string linkPath, std::string target);
    SlaveLink(const SlaveLink &) = delete;
    SlaveLink &operator=(const SlaveLink &) = delete;
    // Removes the link unless someone has pointed it elsewhere since.
    ~SlaveLink();

private:
    std::string linkPath_;
    std::string target_;
};

}  // namespace vadapter
