// One owned file descriptor, and the error every failed system call becomes.
#pragma once

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace vadapter {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    // The source is left at -1, so its destructor closes nothing and the descriptor has one owner.
    FileDescriptor(FileDescriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept {
        // Without this test a self-move would close the descriptor and keep -1.
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor() { reset(); }

    int get() const noexcept { return fd_; }
    bool valid() const noexcept { return fd_ >= 0; }
    void reset() noexcept {
        // 0 is a valid descriptor, so only negative values mean none. Storing -1 afterwards makes
        // a second reset do nothing.
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// Call it straight after the failed call, before anything else can change errno.
[[noreturn]] inline void throwLastError(const std::string &what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace vadapter
