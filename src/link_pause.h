// The pause of Close and Exit: after the stop request and after closing the port.
#pragma once

namespace cantester {

// Sleeps the calling thread for the link's pause (500 ms). Kept in an object
// of its own so that tests of the window over the library's double can link a
// shorter one in its place.
void linkPause();

}  // namespace cantester
