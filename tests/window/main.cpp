/*
 * Runs the registered window tests in name order under one QApplication, each built from its
 * factory just before it runs, or only the test whose name comes as the first argument.
 */
#include <QApplication>
#include <QTest>
#include <cstring>
#include <map>
#include <string>

#include "window_tests.h"

namespace {

std::map<std::string, TestFactory> &registry() {
    // A local static is built on first use, so registration also works during static
    // initialisation of another source file.
    static std::map<std::string, TestFactory> tests;
    return tests;
}

}  // namespace

bool registerWindowTest(const char *name, TestFactory factory) {
    // False for a name already taken: emplace keeps the first factory.
    return registry().emplace(name, std::move(factory)).second;
}

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    // Tests close windows; the next test still needs the application.
    QApplication::setQuitOnLastWindowClosed(false);

    std::string only;
    if (argc > 1 && registry().count(argv[1])) {
        only = argv[1];
        // From argv + 2 on there are argc - 1 pointers, counting the null that ends argv, so the
        // list stays null-terminated and QTest never sees the test's name.
        std::memmove(argv + 1, argv + 2, sizeof(char *) * static_cast<std::size_t>(argc - 1));
        --argc;
    }
    int failed = 0;
    for (const auto &[name, make] : registry()) {
        if (!only.empty() && name != only) continue;
        const std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
