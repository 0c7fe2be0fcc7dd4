/*
 * Implements the shared test helpers: a temporary working folder per test, the byte builder's raw
 * and string appends, a global gtest environment that sets the data version and CR stripping
 * before any test runs, and a test-name sanitiser. A cTempDir enters its folder when built and,
 * when destroyed, returns to the previous working folder and deletes its own, so files a test
 * opens by relative path land in it and vanish afterwards.
 */
#include "support/test_env.h"

#include <cctype>

#include "core/data_version.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace testenv {
namespace fs = std::filesystem;

cTempDir::cTempDir()
{
    // The serial keeps two folders made in one process apart; the process id in the name does the
    // same across processes.
    static std::atomic<int> s_nSerial{0};
    m_Previous = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "test";
    // Parameterised gtest names hold '/', which would otherwise make nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    m_Path = fs::temp_directory_path() /
             ("player_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(s_nSerial++));
    // Clears anything left under the same name before the folder is made afresh.
    fs::remove_all(m_Path);
    fs::create_directories(m_Path);
    fs::current_path(m_Path);
}

cTempDir::~cTempDir()
{
    // The error_code overloads keep the destructor from throwing, for instance when the previous
    // folder no longer exists.
    std::error_code ec;
    fs::current_path(m_Previous, ec);
    fs::remove_all(m_Path, ec);
}

void cTempDir::WriteFile(const std::string& rel, const std::string& data) const
{
    fs::path p = m_Path / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << data;
}

std::string cTempDir::ReadFile(const std::string& rel) const
{
    std::ifstream in(m_Path / rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

cBytes& cBytes::Raw(const void* p, size_t n)
{
    m_str.append(static_cast<const char*>(p), n);
    return *this;
}

cBytes& cBytes::Str(const std::string& s)
{
    // An empty string is written as the length 1 alone, with no byte after it.
    if (s.empty()) return I32(1);
    // For "ab" this writes the length 3, then 'a', 'b' and the NUL.
    I32(static_cast<int32_t>(s.size() + 1));
    m_str.append(s);
    m_str.push_back('\0');
    return *this;
}

namespace {
// Every test runs with the program's data version and CR stripping, as
// start-up sets them.
class cDataVersionEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_nDataVersion = DATA_VERSION_CURRENT;
        g_bStripCR = 1;
    }
};
// gtest takes ownership of the environment; the pointer is kept only so that registration runs
// during static initialisation.
const auto* s_pEnv = ::testing::AddGlobalTestEnvironment(new cDataVersionEnvironment);
}  // namespace

std::string CaseName(const std::string& strWords)
{
    std::string s = strWords;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return s;
}

}  // namespace testenv
