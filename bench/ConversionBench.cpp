// How fast a picture becomes a doodle, each time beside the floor of the same
// loads, and what loading a large picture costs.
// Run: build/bench/conversion_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include "convert/ConversionRule.hpp"
#include "Measuring.hpp"
#include "WholeRead.hpp"
#include "Picture.hpp"
#include "QtPath.hpp"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A photograph-like picture: smooth gradients with some texture, so that
// the JPEG and PNG encoders have realistic work.
QImage makeLargePicture() {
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
    static const QImage picture = makeLargePicture();
    return picture;
}

varnel::PictureView viewOf(const QImage& image) {
    return {image.width(), image.height(), image.constBits(), image.bytesPerLine()};
}

// The addresses the conversion reads: the sampled row of each doodle row and
// the sampled column of each doodle column, those outside the picture left out.
struct SampledAddresses {
    std::vector<const std::uint32_t*> rows;
    std::vector<int> columns;
};

SampledAddresses sampledBy(const varnel::PictureView& picture, const varnel::ConversionOptions& options) {
    const auto inside = [&options](int numerator, int limit) -> std::optional<int> {
        const auto at = varnel::sampleCoordinate(numerator, options.scale);
        if (at && *at >= 0 && *at < limit) return *at;
        return std::nullopt;
    };
    SampledAddresses sampled;
    for (int y = 0; y < varnel::kDoodleHeight; ++y) {
        if (const auto sy = inside(y + options.offsetY, picture.height)) {
            sampled.rows.push_back(reinterpret_cast<const std::uint32_t*>(picture.bits + picture.bytesPerLine * *sy));
        }
    }
    for (int x = 0; x < varnel::kDoodleWidth; ++x) {
        if (const auto sx = inside(x + options.offsetX, picture.width)) sampled.columns.push_back(*sx);
    }
    return sampled;
}

// The floor of any conversion: one load of each sampled pixel, from tables
// made beforehand, column by column as the doodle is stored, or row by row
// in the picture's memory order. A cold picture serves the first faster,
// with many rows in flight at once, a hot one mostly the second: the floor
// is the faster of the two.
std::uint32_t loadEverySample(const SampledAddresses& sampled, bool byColumns) {
    std::uint32_t sum = 0;
    if (byColumns) {
        for (const int column : sampled.columns) {
            for (const std::uint32_t* row : sampled.rows) sum += row[column];
        }
    } else {
        for (const std::uint32_t* row : sampled.rows) {
            for (const int column : sampled.columns) sum += row[column];
        }
    }
    return sum;
}

// Puts the picture out of every cache, as it is right after a load of a
// large picture (the decoder wrote it long ago), and the caches and address
// translations of the core are taken by other data.
void evictFromCaches(const QImage& picture) {
    constexpr std::size_t kLine = 64;
#if defined(__SSE2__)
    for (qsizetype i = 0; i < picture.sizeInBytes(); i += kLine) _mm_clflush(picture.constBits() + i);
    _mm_mfence();
    // Far beyond the core's own caches and its address translation reach.
    constexpr std::size_t kOtherData = std::size_t{32} << 20;
#else
    (void)picture;
    // Twice the last-level cache, where lines cannot be flushed by address.
    const long lastLevel = ::sysconf(_SC_LEVEL3_CACHE_SIZE);
    const std::size_t kOtherData = 2 * std::size_t(lastLevel > 0 ? lastLevel : 256L << 20);
#endif
    static std::vector<std::uint8_t> other(kOtherData);
    for (std::size_t i = 0; i < other.size(); i += kLine) ++other[i];
    benchmark::ClobberMemory();
}

// The whole doodle beside its floor, the floor's two orders and the
// conversion timed in each iteration, each after its own eviction when cold.
// The time shown is the conversion's mean; the counters are medians: the
// conversion, the floor in each order, the faster of them as "floor_us", and
// the ratio to it. Cold: the first conversion after a load, every sampled
// pixel a miss.
void conversionBesideFloor(benchmark::State& state, bool cold) {
    using varnel::bench::median;
    using varnel::bench::secondsOf;
    const QImage& image = LargePicture();
    const varnel::PictureView picture = viewOf(image);
    varnel::ConversionOptions options;
    options.scale = varnel::scaleOfZoomPosition(static_cast<int>(state.range(0)));
    const SampledAddresses sampled = sampledBy(picture, options);
    varnel::Doodle doodle;
    std::vector<double> conversion;
    std::vector<double> byRows;
    std::vector<double> byColumns;
    const auto evict = [&] {
        if (cold) evictFromCaches(image);
    };
    for (auto _ : state) {
        evict();
        byRows.push_back(secondsOf([&] { benchmark::DoNotOptimize(loadEverySample(sampled, false)); }));
        evict();
        byColumns.push_back(secondsOf([&] { benchmark::DoNotOptimize(loadEverySample(sampled, true)); }));
        evict();
        conversion.push_back(secondsOf([&] {
            varnel::convertImageToDoodle(picture, options, doodle);
            benchmark::DoNotOptimize(doodle.pixels.data());
            benchmark::ClobberMemory();
        }));
        state.SetIterationTime(conversion.back());
    }
    const double floor = std::min(median(byRows), median(byColumns));
    state.counters["loads"] = static_cast<double>(sampled.rows.size() * sampled.columns.size());
    state.counters["conversion_us"] = 1e6 * median(conversion);
    state.counters["floor_rows_us"] = 1e6 * median(byRows);
    state.counters["floor_columns_us"] = 1e6 * median(byColumns);
    state.counters["floor_us"] = 1e6 * floor;
    state.counters["ratio"] = median(conversion) / floor;
}

void BM_ConvertHot(benchmark::State& state) { conversionBesideFloor(state, false); }
void BM_ConvertCold(benchmark::State& state) { conversionBesideFloor(state, true); }
BENCHMARK(BM_ConvertHot)->Arg(0)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Each eviction takes milliseconds: a fixed count keeps the run short.
BENCHMARK(BM_ConvertCold)->Arg(0)->Arg(100)->Arg(200)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// The rule written out literally, for comparison: a division per pixel and
// QImage::pixel for every read.
void BM_ConvertLiteralLoop(benchmark::State& state) {
    const QImage& picture = LargePicture();
    const float scale = varnel::scaleOfZoomPosition(static_cast<int>(state.range(0)));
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

QString largeFile(const char* format) {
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
double peakMemoryMiB(Work work) {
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
    const std::filesystem::path path = varnel::pathFromQString(largeFile(format));
    for (auto _ : state) {
        varnel::Picture picture;
        if (!picture.load(path)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(picture.view().bits);
    }
    state.counters["peak_MiB"] = peakMemoryMiB([&path] {
        varnel::Picture picture;
        picture.load(path);
    });
}

void BM_ReaderReadAlone(benchmark::State& state, const char* format) {
    const QString path = largeFile(format);
    for (auto _ : state) {
        const QImage image = varnel::bench::readWhole(path);
        if (image.isNull()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["peak_MiB"] = peakMemoryMiB([&path] { varnel::bench::readWhole(path); });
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
