// How fast a picture becomes a doodle, and what loading a large picture costs.
// Run: build/bench/conversion_bench  (add --benchmark_repetitions=9
// --benchmark_report_aggregates_only=true for medians)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include "convert/ConversionRule.hpp"
#include "Picture.hpp"
#include "QtPath.hpp"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A photograph-like picture: smooth gradients with some texture, so that
// the JPEG and PNG encoders have realistic work.
QImage MakeLargePicture() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int texture = ((x * 7) ^ (y * 13)) & 31;
            line[x] = qRgb((x / 24 + texture) & 255, (y / 16 + texture) & 255, ((x + y) / 40) & 255);
        }
    }
    return image;
}

const QImage& LargePicture() {
    static const QImage picture = MakeLargePicture();
    return picture;
}

varnel::PictureView ViewOf(const QImage& image) {
    return {image.width(), image.height(), image.constBits(), image.bytesPerLine()};
}

void BM_ConvertWholeDoodle(benchmark::State& state) {
    const varnel::PictureView picture = ViewOf(LargePicture());
    varnel::ConversionOptions options;
    options.scale = varnel::ScaleOfZoomPosition(static_cast<int>(state.range(0)));
    varnel::Doodle doodle;
    for (auto _ : state) {
        varnel::ConvertImageToDoodle(picture, options, doodle);
        benchmark::DoNotOptimize(doodle.pixels.data());
    }
}
BENCHMARK(BM_ConvertWholeDoodle)->Arg(0)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// The rule written out literally, for comparison: a division per pixel and
// QImage::pixel for every read.
void BM_ConvertLiteralLoop(benchmark::State& state) {
    const QImage& picture = LargePicture();
    const float scale = varnel::ScaleOfZoomPosition(static_cast<int>(state.range(0)));
    varnel::Doodle doodle;
    for (auto _ : state) {
        for (int x = 0; x < varnel::kDoodleWidth; ++x) {
            for (int y = 0; y < varnel::kDoodleHeight; ++y) {
                const double qx = static_cast<double>(x) / static_cast<double>(scale);
                const double qy = static_cast<double>(y) / static_cast<double>(scale);
                const int sx = static_cast<int>(qx), sy = static_cast<int>(qy);
                const QRgb c = sx < picture.width() && sy < picture.height() ? picture.pixel(sx, sy) : 0xFFFFFFFFu;
                const int sum = qRed(c) + qGreen(c) + qBlue(c);
                doodle.at(x, y) = sum < 256 ? 1 : sum < 512 ? static_cast<std::uint8_t>((x + y) & 1) : 0;
            }
        }
        benchmark::DoNotOptimize(doodle.pixels.data());
    }
}
BENCHMARK(BM_ConvertLiteralLoop)->Arg(0)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

QString LargeFile(const char* format) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.") + QString::fromLatin1(format));
    if (!QFile::exists(path)) {
        QImageWriter writer(path, format);
        writer.setQuality(90);
        writer.write(LargePicture().convertToFormat(QImage::Format_RGB32));
    }
    return path;
}

// Peak resident memory of a child process that does the work once, in MiB
// above what the child held before it: the parent's own picture does not count.
template <typename Work>
double PeakMemoryMiB(Work work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        work();
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        const double mib = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024.0;
        [[maybe_unused]] const auto written = ::write(pipeFds[1], &mib, sizeof mib);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    double mib = -1;
    [[maybe_unused]] const auto read = ::read(pipeFds[0], &mib, sizeof mib);
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    return mib;
}

void BM_LoadPicture(benchmark::State& state, const char* format) {
    const std::filesystem::path path = varnel::PathFromQString(LargeFile(format));
    for (auto _ : state) {
        varnel::Picture picture;
        if (!picture.load(path)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(picture.view().bits);
    }
    state.counters["peak_MiB"] = PeakMemoryMiB([&path] {
        varnel::Picture picture;
        picture.load(path);
    });
}

void BM_ReaderReadAlone(benchmark::State& state, const char* format) {
    const std::filesystem::path path = varnel::PathFromQString(LargeFile(format));
    for (auto _ : state) {
        QImageReader reader(path);
        reader.setAllocationLimit(1024);
        QImage image;
        if (!reader.read(&image)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["peak_MiB"] = PeakMemoryMiB([&path] {
        QImageReader reader(path);
        reader.setAllocationLimit(1024);
        QImage image;
        reader.read(&image);
    });
}

BENCHMARK_CAPTURE(BM_LoadPicture, jpeg, "jpeg")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ReaderReadAlone, jpeg, "jpeg")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_LoadPicture, png, "png")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ReaderReadAlone, png, "png")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);  // finds the image format plugins
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
