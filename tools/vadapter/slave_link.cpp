#include "slave_link.h"

#include <filesystem>
#include <system_error>

namespace vadapter {

namespace fs = std::filesystem;

SlaveLink::SlaveLink(std::string linkPath, std::string target)
    : linkPath_(std::move(linkPath)), target_(std::move(target)) {
    // A link left behind by a vadapter that was killed is stale: take its place.
    if (fs::is_symlink(fs::symlink_status(linkPath_))) fs::remove(linkPath_);
    fs::create_symlink(target_, linkPath_);
}

SlaveLink::~SlaveLink() {
    std::error_code error;
    if (fs::read_symlink(linkPath_, error) == target_ && !error) fs::remove(linkPath_, error);
}

}  // namespace vadapter
