// Reading the doodle out of a save and writing one into it, each beside the
// fewest system calls that move the same bytes: one read, one write, and the
// same flushes. The save lives in the system's temporary folder (TMPDIR):
// point it at the disk to be measured.
// Run: build/bench/save_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Measuring.hpp"
#include "doodle/Doodle.hpp"
#include "platform/File.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveBackup.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveRead.hpp"
#include "save/SaveWriter.hpp"
#include "support/SyntheticSave.hpp"

namespace {

namespace fs = std::filesystem;
using varnel::FileStream;

// What a command asks of its file: calls and bytes.
class CountingFile final : public FileStream {
public:
    explicit CountingFile(FileStream& file) : m_file(file) {}

    const fs::path& path() const override { return m_file.path(); }
    void seek(std::int64_t offset, varnel::SeekFrom from) override { m_file.seek(offset, from); }
    std::size_t read(std::span<std::uint8_t> buffer) override {
        ++reads;
        const std::size_t n = m_file.read(buffer);
        bytesRead += n;
        return n;
    }
    void write(std::span<const std::uint8_t> bytes) override {
        ++writes;
        bytesWritten += bytes.size();
        m_file.write(bytes);
    }
    void flush() override {
        ++flushes;
        m_file.flush();
    }
    std::uint64_t size() override { return m_file.size(); }

    std::size_t reads = 0;
    std::size_t bytesRead = 0;
    std::size_t writes = 0;
    std::size_t bytesWritten = 0;
    std::size_t flushes = 0;

private:
    FileStream& m_file;
};

// A folder of its own under the temporary folder, gone at the end.
class BenchFolder {
public:
    BenchFolder() : m_path(fs::temp_directory_path() / ("varnel-save-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(m_path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

const BenchFolder& folderNamed() {
    static const BenchFolder folder;
    return folder;
}

// The game a benchmark's argument names: its place in kAllGames.
varnel::GamePair gameOf(const benchmark::State& state) {
    return varnel::kAllGames.at(static_cast<std::size_t>(state.range(0)));
}

// A genuine-looking save of the game (by default 黑2/白2) with its emulator
// footer, on the disk.
fs::path saveFile(varnel::GamePair game = varnel::GamePair::BlackWhite2) {
    static std::map<varnel::GamePair, fs::path> made;
    if (const auto found = made.find(game); found != made.end()) return found->second;
    const fs::path file = folderNamed().path() / ("game-" + std::to_string(int(game)) + ".dsv");
    const std::vector<std::uint8_t> save =
        varnel::testing::withDsvFooter(varnel::hasGeneralBlock(game) ? varnel::testing::makeGeneralBlockSave(game)
                                                                     : varnel::testing::makeSyntheticSave(game));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(save.data()), static_cast<std::streamsize>(save.size()));
    return made[game] = file;
}

// The same file through plain descriptor calls, for the yardsticks.
class PlainFile {
public:
    explicit PlainFile(const fs::path& path, int flags = O_RDWR, mode_t mode = 0)
        : m_fd(::open(path.c_str(), flags, mode)) {
        if (m_fd < 0) throw std::runtime_error("cannot open " + path.string());
    }
    ~PlainFile() { ::close(m_fd); }
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    void readAt(std::vector<std::uint8_t>& buffer, std::size_t length, off_t offset) const {
        buffer.resize(length);
        if (::pread(m_fd, buffer.data(), length, offset) != static_cast<ssize_t>(length)) {
            throw std::runtime_error("short read");
        }
    }
    void writeAt(const std::vector<std::uint8_t>& bytes, std::size_t length, off_t offset) const {
        if (::pwrite(m_fd, bytes.data(), length, offset) != static_cast<ssize_t>(length)) {
            throw std::runtime_error("short write");
        }
    }
    void flush() const {
        if (::fsync(m_fd) != 0) throw std::runtime_error("fsync failed");
    }

private:
    int m_fd;
};

const varnel::bench::CounterNames kNames{"command", "yardstick", "us", 1e6};

// What the window and varnel-cli read does: which games the save is of, then
// the doodle it shows. Beside one read of as many bytes. Argument: the game,
// 0 for 黑2/白2, 2 for 钻石/珍珠, 4 for 心金/魂银.
void BM_SaveRead(benchmark::State& state) {
    const auto file = varnel::openExistingFileOrThrow(saveFile(gameOf(state)), varnel::FileAccess::Read);
    CountingFile counted(*file);
    benchmark::DoNotOptimize(varnel::readSave(counted));

    const PlainFile plain(saveFile(gameOf(state)), O_RDONLY);
    std::vector<std::uint8_t> buffer;
    varnel::bench::workBesideYardstick(
        state, kNames, [&] { benchmark::DoNotOptimize(varnel::readSave(*file)); },
        [&] { plain.readAt(buffer, counted.bytesRead, 0); });
    state.counters["reads"] = static_cast<double>(counted.reads);
    state.counters["bytes"] = static_cast<double>(counted.bytesRead);
}
BENCHMARK(BM_SaveRead)->Arg(0)->Arg(2)->Arg(4)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The doodle into both copies, each put on the disk. Beside one read and one
// write of as many bytes, and as many flushes: the yardstick's later flushes
// find nothing left to put down, so it is a floor no two-step write reaches.
void BM_SaveWrite(benchmark::State& state) {
    const varnel::GamePair game = gameOf(state);
    const auto file = varnel::openExistingFileOrThrow(saveFile(game), varnel::FileAccess::ReadWrite);
    const varnel::Doodle doodle = varnel::testing::testDoodle();
    CountingFile counted(*file);
    varnel::writeDoodleToSave(counted, doodle, game);

    const PlainFile plain(saveFile(game));
    std::vector<std::uint8_t> buffer;
    varnel::bench::workBesideYardstick(
        state, kNames, [&] { varnel::writeDoodleToSave(*file, doodle, game); },
        [&] {
            plain.readAt(buffer, counted.bytesRead, 0);
            plain.writeAt(buffer, counted.bytesWritten, varnel::kDoodleBlockOffset);
            for (std::size_t i = 0; i < counted.flushes; ++i) plain.flush();
        });
    state.counters["writes"] = static_cast<double>(counted.writes);
    state.counters["flushes"] = static_cast<double>(counted.flushes);
}
BENCHMARK(BM_SaveWrite)->Arg(0)->Arg(2)->Arg(4)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// The copy of the whole save that every write makes first. Beside creating
// a file, one write of the whole save, its flush and the folder's.
void BM_SaveBackup(benchmark::State& state) {
    const auto file = varnel::openExistingFileOrThrow(saveFile(), varnel::FileAccess::Read);
    const fs::path backups = folderNamed().path() / "backups";
    const fs::path copies = folderNamed().path() / "copies";
    fs::create_directories(copies);
    const PlainFile plain(saveFile(), O_RDONLY);
    const auto size = static_cast<std::size_t>(fs::file_size(saveFile()));
    std::vector<std::uint8_t> buffer;
    std::time_t now = 0;
    int copy = 0;
    varnel::bench::workBesideYardstick(
        state, kNames, [&] { varnel::backUpSave(*file, backups, ++now); },
        [&] {
            plain.readAt(buffer, size, 0);
            const PlainFile created(copies / std::to_string(++copy), O_WRONLY | O_CREAT | O_EXCL, 0644);
            created.writeAt(buffer, size, 0);
            created.flush();
            const PlainFile folder(copies, O_RDONLY | O_DIRECTORY);
            folder.flush();
        });
    fs::remove_all(backups);
    fs::remove_all(copies);
}
BENCHMARK(BM_SaveBackup)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
