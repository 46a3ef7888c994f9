/*
 * uart.h - the serial-to-CAN adapter library.
 *
 * Ports COM1..COM9 are port numbers 1..9. Port n is the device named by the
 * environment variable UART_COM<n> (for example UART_COM1=/dev/ttyACM0),
 * otherwise /dev/ttyS<n-1>. The variable is read by Open_Com each time it runs.
 * A path that is not a terminal device is refused (UART_ERR_NOT_SERIAL).
 *
 * Return convention: every uint16_t result is 0 (UART_OK) on success, or one of
 * the UART_ERR_* codes below. The operator sees a failed open as "ret=N".
 *
 * Lines. Send_Cmd writes the text followed by one CR. Received bytes are split
 * into lines at CR or LF; the terminator is not returned and empty lines are
 * skipped. A BEL byte (0x07, the adapter's error reply) is a line of its own
 * and ends any line before it. A NUL byte (how a break or a parity error
 * reads) is dropped, so a returned line never holds one.
 * A line longer than UART_LINE_MAX characters is cut there; the rest of it is
 * discarded, never carried into the next line.
 *
 * Buffering. While a port is open the library drains the device as bytes
 * arrive into a bounded queue of complete lines (UART_QUEUE_LINES). When the
 * queue is full, newly completed lines are dropped whole and counted; a line is
 * never shortened or joined to another.
 *
 * Threads. Open_Com, Close_Com and Send_Cmd may be called from one thread
 * while another thread is inside DataSizeInCom or Receive_Cmd on the same
 * port; callers take no lock. Close_Com wakes a Receive_Cmd or Send_Cmd that
 * is waiting on the same port (it returns UART_ERR_NOT_OPEN) and waits for
 * every call in progress to return before it frees the port, so no call
 * touches freed memory.
 *
 * Device loss. When the device goes away (hang-up, EIO), lines already
 * received can still be fetched; after them DataSizeInCom returns 0 and
 * Receive_Cmd and Send_Cmd return UART_ERR_DEVICE_LOST. Close_Com then frees
 * the port, and Open_Com works again once the device is back.
 */
#ifndef UART_H
#define UART_H

#include <stdint.h>

#if defined(UART_BUILDING)
#define UART_API __attribute__((visibility("default")))
#else
#define UART_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes. */
#define UART_OK                0  /* success */
#define UART_ERR_BAD_PORT      1  /* port number not in 1..9 */
#define UART_ERR_NO_DEVICE     2  /* the port's device does not exist */
#define UART_ERR_PERMISSION    3  /* no permission to open the device */
#define UART_ERR_BUSY          4  /* another process holds the device */
#define UART_ERR_NOT_SERIAL    5  /* the path is not a terminal device */
#define UART_ERR_BAD_SETTINGS  6  /* baud, data bits, parity or stop bits not supported */
#define UART_ERR_ALREADY_OPEN  7  /* the port is already open in this process */
#define UART_ERR_NOT_OPEN      8  /* the port is not open */
#define UART_ERR_NO_LINE       9  /* Receive_Cmd: no line arrived within waitMs */
#define UART_ERR_DEVICE_LOST  10  /* the device went away (hang-up or EIO) */
#define UART_ERR_IO           11  /* any other input/output failure */
#define UART_ERR_RESOURCES    12  /* out of memory or threads */
#define UART_ERR_BAD_ARGUMENT 13  /* null text or buffer, or non-zero flags */

/* Longest line Receive_Cmd returns; the caller's buffer holds this plus a NUL. */
#define UART_LINE_MAX 100
/* Complete lines the library holds per port before it drops new ones. */
#define UART_QUEUE_LINES 4096

/*
 * Open port `port` with the given settings, in raw mode (no echo, no line
 * discipline, no flow control), for this process alone.
 *   baud:     9600, 19200, 38400, 57600, 115200, 230400, 460800 or 921600
 *   dataBits: 5, 6, 7 or 8
 *   parity:   0 none, 1 odd, 2 even
 *   stopBits: 0 one, 1 one and a half (only with 5 data bits), 2 two
 * Any other value gives UART_ERR_BAD_SETTINGS and leaves the device untouched.
 */
UART_API uint16_t Open_Com(uint8_t port, uint32_t baud, uint8_t dataBits,
                           uint8_t parity, uint8_t stopBits);

/* Close the port, restore the device's earlier settings and release it.
 * UART_ERR_NOT_OPEN if it was not open. Waiting lines are discarded. */
UART_API uint16_t Close_Com(uint8_t port);

/* Write `text` (NUL-terminated, may be empty) and one CR. Blocks until all
 * bytes are written or one second passes (UART_ERR_IO); a Close_Com on
 * another thread ends the wait (UART_ERR_NOT_OPEN). `flags` must be 0. */
UART_API uint16_t Send_Cmd(uint8_t port, const char *text, uint32_t flags);

/* Copy the oldest waiting line into `buffer` (UART_LINE_MAX + 1 bytes): at
 * most UART_LINE_MAX characters, then a NUL; *status (if not null) gets its
 * length. Waits up to `waitMs` milliseconds for a line when none is waiting,
 * then gives UART_ERR_NO_LINE. `flags` must be 0. On any failure the
 * buffer is left as it was. */
UART_API uint16_t Receive_Cmd(uint8_t port, char *buffer, uint16_t waitMs,
                              uint16_t flags, uint16_t *status);

/* Bytes of complete lines waiting (terminators not counted, at least 1 for a
 * waiting line), so that a non-zero count means Receive_Cmd returns a line at
 * once. 0 when none is waiting or the port is not open. */
UART_API uint32_t DataSizeInCom(uint8_t port);

/* Complete lines dropped since Open_Com because the queue was full. Not used
 * by the application; for tests, benchmarks and diagnostics. */
UART_API uint32_t Uart_DroppedLines(uint8_t port);

#ifdef __cplusplus
}
#endif

#endif /* UART_H */
