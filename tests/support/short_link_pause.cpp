// Linked into a test program in place of the 500 ms pause, so that many
// Open/Close cycles through the window fit in a test. An object of the
// program is taken before the archive member that holds the real pause.
#include "link_pause.h"

#include <QThread>

namespace cantester {

void linkPause() {
    QThread::msleep(1);
}

}  // namespace cantester
