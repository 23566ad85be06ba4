#ifndef TORVEL_TEST_MAIN_H
#define TORVEL_TEST_MAIN_H

// The test classes of one folder are linked into one program. Each class registers how it runs
// under its source file's name, and the program runs the one named by its first argument:
//
//     tests/bin/wall_tests tst_wall_page [Qt Test options]
//
// Child processes that a test starts from its own program (applicationFilePath()) come back to
// the same class without naming it: the program hands the class's name down in the environment.

#include <QtTest>

namespace testsupport {

using TestRunner = int (*)(int argc, char** argv);

// Records pRun under the base name of pszSourceFile ("…/tst_wall_page.cpp" → "tst_wall_page").
// Returns true, so that it can initialise a file-local constant.
bool RegisterTest(const char* pszSourceFile, TestRunner pRun);

} // namespace testsupport

// A test whose program needs more than the standard start: its own function, called with the
// arguments that follow the class's name.
#define TORVEL_TEST_RUNNER(function) TORVEL_TEST_REGISTER(function, __COUNTER__)
#define TORVEL_TEST_REGISTER(function, n) TORVEL_TEST_REGISTER_AS(function, n)
#define TORVEL_TEST_REGISTER_AS(function, n)                                                                           \
    namespace {                                                                                                        \
    const bool g_bTestRegistered##n = testsupport::RegisterTest(__FILE__, &function);                                  \
    }

// The standard starts, as QTEST_MAIN and QTEST_GUILESS_MAIN make them. Names are the class's own,
// so that test sources compiled together in one batch do not clash.
#define TORVEL_TEST_MAIN(TestObject)                                                                                   \
    namespace {                                                                                                        \
    int Run##TestObject(int argc, char** argv)                                                                         \
    {                                                                                                                  \
        QTEST_MAIN_IMPL(TestObject)                                                                                    \
    }                                                                                                                  \
    }                                                                                                                  \
    TORVEL_TEST_RUNNER(Run##TestObject)

#define TORVEL_TEST_GUILESS_MAIN(TestObject)                                                                           \
    namespace {                                                                                                        \
    int Run##TestObject(int argc, char** argv)                                                                         \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        QCoreApplication app(argc, argv);                                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    }                                                                                                                  \
    TORVEL_TEST_RUNNER(Run##TestObject)

#endif // TORVEL_TEST_MAIN_H
