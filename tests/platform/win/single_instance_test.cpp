#include "platform/win/single_instance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <unistd.h>

TEST(SingleInstance, ASecondPlayerFindsTheFirstAndCanTakeOver)
{
    const std::string strFolder = std::filesystem::temp_directory_path() / ("lock_" + std::to_string(::getpid()));
    std::filesystem::create_directories(strFolder);
    const char* szOld = std::getenv("XDG_RUNTIME_DIR");
    const std::string strOld = szOld ? szOld : "";
    ::setenv("XDG_RUNTIME_DIR", strFolder.c_str(), 1);

    auto first = std::make_unique<platform::SingleInstanceLock>("test-player");
    EXPECT_TRUE(first->Owned());
    platform::SingleInstanceLock second("test-player");
    EXPECT_FALSE(second.Owned());
    EXPECT_EQ(second.OwnerPid(), ::getpid());
    // The first player ends (here: lets go); the second takes the lock.
    first.reset();
    EXPECT_TRUE(second.TakeOver(500));
    EXPECT_TRUE(second.Owned());
    platform::SingleInstanceLock other("another-game");
    EXPECT_TRUE(other.Owned());

    if (szOld)
        ::setenv("XDG_RUNTIME_DIR", strOld.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(strFolder);
}
