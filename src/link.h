// The serial settings, the link flag and the combo boxes' index tables.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

namespace cantester {

struct TCOMSettings {
    int32_t Port = 1;       // 1-9: COM1-COM9
    int32_t Baud = 115200;  // 9600-921600
    int32_t DataBits = 8;   // 5-8
    int32_t Parity = 0;     // 0 none, 1 odd, 2 even
    int32_t StopBits = 0;   // 0 one, 1 one and a half, 2 two
};

// Written on the window's thread only while the port is closed; read by Open,
// Send and the receive worker.
extern TCOMSettings COMSettings;

// True from a successful Open until Close or Exit; read by the worker every pass.
extern std::atomic<bool> COMOpened;

// Items of the five combo boxes, in list order.
inline constexpr std::array<std::string_view, 9> kPortItems{
    "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"};
inline constexpr std::array<std::string_view, 8> kBaudItems{
    "9600", "19200", "38400", "57600", "115200", "230400", "460800", "921600"};
inline constexpr std::array<std::string_view, 4> kDataBitsItems{"5", "6", "7", "8"};
inline constexpr std::array<std::string_view, 3> kParityItems{"NONE", "ODD", "EVEN"};
inline constexpr std::array<std::string_view, 3> kStopBitsItems{"1", "1.5", "2"};

// Item selected by FormCreate in each box.
inline constexpr int kDefaultPortIndex = 0;
inline constexpr int kDefaultBaudIndex = 4;
inline constexpr int kDefaultDataBitsIndex = 3;
inline constexpr int kDefaultParityIndex = 0;
inline constexpr int kDefaultStopBitsIndex = 0;

// Setting for a selected index; an index the table does not list (-1, no item
// selected, included) gives the table's last column: 1, 921600, 8, 0, 0.
int32_t portForIndex(int index) noexcept;
int32_t baudForIndex(int index) noexcept;
int32_t dataBitsForIndex(int index) noexcept;
int32_t parityForIndex(int index) noexcept;
int32_t stopBitsForIndex(int index) noexcept;

}  // namespace cantester
