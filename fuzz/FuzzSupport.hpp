#pragma once

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

// What every entry point needs: Qt's image plugins, found through the
// application object, and a folder of its own for the files it makes.
namespace varnel::fuzz {

// What one picture load may hold in a fuzzer: pictures at the real budget
// take seconds each under the sanitizers, and the budget's arithmetic is
// the same at any size.
inline constexpr std::uint64_t kPictureMemoryBudget = 64 << 20;

// Makes the application object once; call from LLVMFuzzerInitialize.
inline void startQt(int* argc, char*** argv, const char* name) {
    QCoreApplication::setApplicationName(QString::fromLatin1(name));
    static QCoreApplication application(*argc, *argv);
}

// A fresh folder for this process, removed when it ends. In memory where the
// system offers it: varnel-cli puts every file it writes on the disk before
// it reports success, which on a disk takes longer than the rest of a run.
inline const std::filesystem::path& sandbox() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const std::filesystem::path parent = std::filesystem::is_directory("/dev/shm", error)
                                                 ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path();
        // A copy of its own for the exit handler: this path is destroyed before.
        static std::string made = (parent / "varnel-fuzz-XXXXXX").string();
        if (::mkdtemp(made.data()) == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return std::filesystem::path(made);
    }();
    return folder;
}

inline void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// A property the entry point checks does not hold: stop with a report.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// Reads the input from the front, little-endian, zeros past its end.
class InputReader {
public:
    explicit InputReader(std::span<const std::uint8_t> input) : m_input(input) {}

    std::uint32_t take(std::size_t bytes) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            if (!m_input.empty()) {
                value |= std::uint32_t{m_input.front()} << (8 * i);
                m_input = m_input.subspan(1);
            }
        }
        return value;
    }
    std::span<const std::uint8_t> rest() const { return m_input; }

private:
    std::span<const std::uint8_t> m_input;
};

}  // namespace varnel::fuzz
