/*
 * The library as a C program uses it: uart.h alone, linked with libuart.so.
 * Opens a pty-backed port, sends, receives, survives a hang-up and reopens.
 */
#define _GNU_SOURCE
#include "uart.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* PORT must match the UART_COM5 variable that plug_in() sets. */
enum { PORT = 5, PATIENCE_MS = 10000 };

static int failures;

/* Counts a failure and goes on, so one run reports them all. The condition is evaluated once,
   which matters because the calls under test sit inside it. */
#define CHECK(condition)                                                       \
    do {                                                                       \
        if (!(condition)) {                                                    \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                        \
        }                                                                      \
    } while (0)

/* A new pty whose slave becomes COM5's device; returns the master. */
static int plug_in(void)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        perror("pty");
        /* Exit code 2 means no pty could be set up, as against 1 for failed checks. */
        exit(2);
    }
    /* Must come before Open_Com, which reads the variable at each open; that is how the second
       plug_in() leads to a new terminal. */
    setenv("UART_COM5", ptsname(master), 1);
    return master;
}

/* Returns 1 once count bytes are in, 0 on a timeout, end of file or error. The patience applies to
   each wait, not to the total. */
static int read_exactly(int fd, char *out, size_t count)
{
    size_t got = 0;
    while (got < count) {
        struct pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, PATIENCE_MS) <= 0)
            return 0;
        const ssize_t n = read(fd, out + got, count - got);
        if (n <= 0)
            return 0;
        got += (size_t)n;
    }
    return 1;
}

static void talk(int master)
{
    char wire[8] = {0};
    char line[UART_LINE_MAX + 1];
    uint16_t length = 0;

    CHECK(Send_Cmd(PORT, "O", 0) == UART_OK);
    CHECK(read_exactly(master, wire, 2) && memcmp(wire, "O\r", 2) == 0);

    CHECK(write(master, "t1230\r", 6) == 6);
    CHECK(Receive_Cmd(PORT, line, PATIENCE_MS, 0, &length) == UART_OK);
    /* Six bytes went in, but the CR is not part of the line: length 5. */
    CHECK(length == 5 && strcmp(line, "t1230") == 0);
}

int main(void)
{
    char line[UART_LINE_MAX + 1];
    int master = plug_in();

    CHECK(Open_Com(PORT, 115200, 8, 0, 0) == UART_OK);
    talk(master);

    close(master); /* unplugged */
    /* talk() fetched its only line, so the queue is empty and the loss is what gets reported. */
    CHECK(Receive_Cmd(PORT, line, PATIENCE_MS, 0, NULL) == UART_ERR_DEVICE_LOST);
    CHECK(DataSizeInCom(PORT) == 0);
    /* A lost port still counts as open; without this the next Open_Com would give
       UART_ERR_ALREADY_OPEN. */
    CHECK(Close_Com(PORT) == UART_OK);

    master = plug_in();
    CHECK(Open_Com(PORT, 115200, 8, 0, 0) == UART_OK);
    talk(master);
    CHECK(Close_Com(PORT) == UART_OK);
    close(master);

    if (failures != 0)
        fprintf(stderr, "%d check(s) failed\n", failures);
    return failures == 0 ? 0 : 1;
}
