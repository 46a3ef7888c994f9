#include "link_pause.h"

#include <QThread>

namespace cantester {

void linkPause() {
    // A plain sleep: the window handles no events meanwhile.
    QThread::msleep(500);
}

}  // namespace cantester
