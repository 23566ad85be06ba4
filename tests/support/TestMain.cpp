#include "TestMain.h"

#include "SimControl.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// The class's name, handed down to child processes that the test starts from this program.
const char* const kClassEnv = "TORVEL_TEST_CLASS";

std::map<std::string, testsupport::TestRunner>& Registry()
{
    static std::map<std::string, testsupport::TestRunner> s_mapRunners;
    return s_mapRunners;
}

std::string BaseName(const char* pszPath)
{
    std::string strName(pszPath);
    const std::string::size_type nSlash = strName.find_last_of("/\\");
    if (nSlash != std::string::npos)
        strName.erase(0, nSlash + 1);
    const std::string::size_type nDot = strName.rfind('.');
    if (nDot != std::string::npos)
        strName.erase(nDot);
    return strName;
}

int Usage(const char* pszProgram)
{
    std::fprintf(stderr, "usage: %s <test class> [Qt Test options]\nclasses:\n", pszProgram);
    for (const auto& entry : Registry())
        std::fprintf(stderr, "  %s\n", entry.first.c_str());
    return 2;
}

} // namespace

bool testsupport::RegisterTest(const char* pszSourceFile, TestRunner pRun)
{
    const std::string strName = BaseName(pszSourceFile);
    if (!Registry().emplace(strName, pRun).second) {
        // Two classes under one name would make one of them unreachable.
        std::fprintf(stderr, "test class %s is registered twice\n", strName.c_str());
        std::abort();
    }
    return true;
}

int main(int argc, char** argv)
{
    // The sites the tests start store their demo accounts' passwords; at a real store's hashing
    // cost that alone was more than half of the whole suite's processor time.
    SimControl::UseCheapPasswordHashing(true);
    const auto& mapRunners = Registry();
    if (argc > 1) {
        const auto it = mapRunners.find(argv[1]);
        if (it != mapRunners.end()) {
            setenv(kClassEnv, argv[1], 1);
            // The class sees the program's name and the options that follow its own name.
            std::vector<char*> vecArgs;
            vecArgs.push_back(argv[0]);
            for (int i = 2; i < argc; ++i)
                vecArgs.push_back(argv[i]);
            vecArgs.push_back(nullptr);
            return it->second(argc - 1, vecArgs.data());
        }
    }
    // A child process started by a test: the class comes from the environment, and every argument
    // is the child's own.
    if (const char* pszClass = std::getenv(kClassEnv)) {
        const auto it = mapRunners.find(pszClass);
        if (it != mapRunners.end())
            return it->second(argc, argv);
    }
    if (mapRunners.size() == 1)
        return mapRunners.begin()->second(argc, argv);
    return Usage(argv[0]);
}
