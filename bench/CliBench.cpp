// What `varnel-cli convert` of a 24-megapixel photograph costs, beside one
// whole QImageReader::read of the same file in the same run: at zoom 100 %
// the doodle samples 192 x 64 pixels, so the command should take no more
// than a tenth of the whole decode. Both as the user runs it, a process, and
// as the cli library's command inside this one.
// Run: build/bench/cli_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// The files live in a temporary folder; on a disk the command's time holds
// the two syncs that make the new BMP safe, and TMPDIR=/dev/shm leaves them
// out.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Commands.hpp"
#include "WholeRead.hpp"

extern char** environ;

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Like a photograph to the encoder: smooth light, sharp edges and sensor
// noise, so that the file and its decoding cost what a camera's do.
QImage makePhoto() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::uint32_t state = 24;
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double vertical = std::cos(y * 0.0021);
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = static_cast<int>(state >> 28) - 8;
            const int light = static_cast<int>(128 + 100 * std::sin(x * 0.0013) * vertical);
            const int edge = ((x / 377) + (y / 251)) % 3 == 0 ? 45 : 0;
            const auto channel = [](int v) { return std::clamp(v, 0, 255); };
            line[x] =
                qRgb(channel(light + edge + noise), channel(light - edge / 2 + noise), channel(255 - light + noise));
        }
    }
    return image;
}

// The photograph, written once per run into a folder of its own.
struct Files {
    QTemporaryDir folder;
    std::string photo;
    std::string output;

    Files() {
        const QString photoPath = folder.filePath(QStringLiteral("photo.jpg"));
        QImageWriter writer(photoPath, "jpeg");
        writer.setQuality(90);
        if (!writer.write(makePhoto())) std::abort();
        photo = photoPath.toStdString();
        output = folder.filePath(QStringLiteral("out.bmp")).toStdString();
    }
};

const Files& theFiles() {
    static const Files files;
    return files;
}

std::vector<std::string> convertArguments(const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"convert", theFiles().photo, "-o", theFiles().output};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
}

void BM_WholeRead(benchmark::State& state) {
    const QString path = QString::fromStdString(theFiles().photo);
    for (auto _ : state) {
        const QImage image = varnel::bench::readWhole(path);
        if (image.isNull()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(image.constBits());
    }
}

// varnel-cli as a process, its output thrown away; peak_MiB is its largest
// resident set. Started by fork and exec, not posix_spawn: a child that
// shares this process's memory until exec inherits its peak.
void BM_ConvertProcess(benchmark::State& state, std::vector<std::string> options) {
    std::vector<std::string> arguments = convertArguments(options);
    arguments.insert(arguments.begin(), VARNEL_CLI);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    long peakKiB = 0;
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execve(argv[0], argv.data(), environ);
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("varnel-cli failed");
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}

// The cli library's command in this process: the same work without the
// process's start-up. Its message goes to /dev/null while it runs.
void BM_ConvertCommand(benchmark::State& state, std::vector<std::string> options) {
    QStringList arguments;
    for (const std::string& argument : convertArguments(options)) arguments << QString::fromStdString(argument);
    std::fflush(stdout);
    const int savedOut = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    for (auto _ : state) {
        if (varnel::cli::convertCommand(arguments) != 0) state.SkipWithError("convert failed");
    }
    std::fflush(stdout);
    ::dup2(savedOut, 1);
    ::close(null);
    ::close(savedOut);
}

BENCHMARK(BM_WholeRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ConvertProcess, zoom100, std::vector<std::string>{})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ConvertCommand, zoom100, std::vector<std::string>{})->Unit(benchmark::kMillisecond)->UseRealTime();
// For comparison: zoom 10 % samples 1910 x 630 pixels; --fit the whole picture.
BENCHMARK_CAPTURE(BM_ConvertProcess, zoom10, std::vector<std::string>{"--zoom", "0"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ConvertProcess, fit, std::vector<std::string>{"--fit"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);  // finds the image format plugins
    benchmark::Initialize(&argc, argv);
    theFiles();  // written before anything is timed
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
