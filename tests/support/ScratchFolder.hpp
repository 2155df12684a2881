#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

namespace varnel::testing {

// A fresh, empty folder for the running test, named after it, under the
// system's temporary folder. Its name is not ASCII, as the folders of a
// Chinese user name are not.
inline std::filesystem::path makeScratchFolder(const std::string& prefix) {
#ifdef _WIN32
    const int process = ::_getpid();
#else
    const int process = ::getpid();
#endif
    std::filesystem::path name =
        prefix + std::to_string(process) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    name += u8"-涂鸦";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace varnel::testing
