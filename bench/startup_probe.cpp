// What bench_startup runs: the program's start-up (application, icon, the
// main window shown) up to the end of the window's first paint, where it
// prints the monotonic time and its resident memory and ends.
//   startup_probe            the main window, as main.cpp makes it
//   startup_probe --empty    an empty QWidget instead: the toolkit's own cost
#include <QApplication>
#include <QEvent>
#include <cstdio>
#include <cstring>
#include <memory>

#include "application.h"
#include "form1.h"
#include "process_probe.h"
#include "stats.h"

namespace {

// The window's widgets are painted in one pass; what is queued at its first
// paint event runs once that pass is over.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::printf("painted=%.6f rss_kib=%zu\n", bench::monotonicSeconds(),
                                endurance::residentKiB());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

}  // namespace

int main(int argc, char *argv[]) {
    const bool empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
    QApplication application(argc, argv);
    FirstPaint firstPaint;
    std::unique_ptr<QWidget> window;
    if (empty) {
        window = std::make_unique<QWidget>();
    } else {
        application.setWindowIcon(cantester::programIcon());
        window = std::make_unique<TForm1>();
    }
    application.installEventFilter(&firstPaint);
    window->show();
    return application.exec();
}
