// An eventfd that tells a thread blocked in poll() to stop: signalled once,
// it stays readable.
#ifndef UART_WAKE_EVENT_H
#define UART_WAKE_EVENT_H

namespace uart {

class WakeEvent {
public:
    WakeEvent();  // throws std::system_error when no descriptor is left
    ~WakeEvent();
    WakeEvent(const WakeEvent &) = delete;
    WakeEvent &operator=(const WakeEvent &) = delete;

    void signal();
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace uart

#endif
