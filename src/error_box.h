// The window's two error boxes, and the guard that keeps a failure inside the
// handler it ends.
#pragma once

#include <QString>
#include <exception>

namespace cantester {

// `message` with a "." added when its last character comes after "." in
// character-code order:
//   "'$G1' is not a valid integer value" -> "'$G1' is not a valid integer value."
//   "ret=5" -> "ret=5."   "done." -> "done."   "quote'" -> "quote'"   "" -> ""
QString withFullStop(const QString &message);

// The standard error box for a failure that ends a handler: modal, titled
// with the application's title, error icon, one OK, the message with its full
// stop.
void showStandardErrorBox(const QString &message);

// A message box of the error kind: modal, error icon, one OK, centred on the
// screen. Returns when the operator closes it.
void showErrorMessage(const QString &title, const QString &text);

// Runs a handler's body. A failure that escapes it ends the handler there and
// is shown in the standard error box, so no exception crosses Qt's event loop;
// the window stays in whatever state the body had reached.
template <class Body>
void runHandler(Body &&body) {
    try {
        body();
    } catch (const std::exception &failure) {
        showStandardErrorBox(QString::fromUtf8(failure.what()));
    }
}

}  // namespace cantester
