// The window's Qt Test classes, run by one program: `window_tests [Class]
// [Qt Test options]` runs every class, or only the one named.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

using TestFactory = std::function<std::unique_ptr<QObject>()>;

bool registerWindowTest(const char *name, TestFactory factory);

#define WINDOW_TEST(Class)                                                                   \
    static const bool Class##Registered =                                                    \
        registerWindowTest(#Class, [] { return std::unique_ptr<QObject>(new Class); });
