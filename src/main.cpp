// cantester: exercises a serial-to-CAN adapter through libuart.so.
#include <QApplication>

#include "application.h"
#include "form1.h"

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    application.setWindowIcon(cantester::programIcon());
    TForm1 window;
    window.show();
    return application.exec();
}
