// Starting the receive worker, with the system's reason when it cannot start.
#pragma once

class QThread;

namespace cantester {

// Starts `thread`. When no thread could be made, throws std::runtime_error
// "Thread creation error: <the system's reason>"; QThread itself only warns.
void startThread(QThread &thread);

}  // namespace cantester
