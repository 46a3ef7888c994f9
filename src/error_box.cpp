#include "error_box.h"

#include <QMessageBox>

#include "application.h"

namespace cantester {

QString withFullStop(const QString &message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void showStandardErrorBox(const QString &message) {
    showErrorMessage(applicationTitle(), withFullStop(message));
}

void showErrorMessage(const QString &title, const QString &text) {
    // No parent: Qt centres a parentless dialog on the screen.
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

}  // namespace cantester
