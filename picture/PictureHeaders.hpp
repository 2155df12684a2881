#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace varnel {

class FileStream;

// What a picture file's header declares that Qt's readers do not check or do
// not report. Plain C++ over the file layer; each reads from the start of the
// file and leaves its position anywhere.

// A BMP file whose pixels are stored uncompressed must hold every row it
// declares: Qt's reader accepts a file that ends early and leaves the missing
// rows as they were, and a 67-byte file declaring millions of rows would
// cost seconds and hundreds of megabytes. True when the rows fit in the file
// or are compressed; false when they run past its end or the header cannot
// be read. A negative height (rows stored top first) counts by its size.
bool bitmapRowsFitInFile(FileStream& file);

// The size of a GIF's logical screen, from its header: Qt's reader reports
// the first frame's size, but decodes into a picture of the screen's.
// Nothing when the header cannot be read.
std::optional<std::pair<std::uint32_t, std::uint32_t>> gifScreenSize(FileStream& file);

// The memory a JPEG decoder holds besides the picture: a file whose first
// scan does not carry the whole picture (progressive, or one component a
// scan) is decoded by keeping every coefficient of every component, 2 bytes
// each, until the last scan. 0 for a file decoded scan line by scan line;
// for a header that cannot be read, as much as a file of four components
// without subsampling would need.
std::uint64_t jpegCoefficientBytes(FileStream& file, std::uint64_t width, std::uint64_t height);

// Whether a JPEG decoder that stops after the rows it needs has met every
// failure that a whole decode would meet. A file whose first scan does not
// carry the whole picture is read to its last scan before the first row is
// given: true. A file of one scan is decoded row by row, and the rest of it
// is read only by a whole decode: true when that rest, up to the end-of-image
// marker or the end of the file, holds only scan data and restart markers,
// on which decoders at most warn. False when a frame, scan, table or any
// other marker follows, which may fail the whole decode, and for a header
// that cannot be read.
bool jpegRestCannotFail(FileStream& file);

// What the first directory of a TIFF declares about its pixels, as libtiff
// reads it: the fields that set how much a decoder holds, and how the first
// extra sample is marked. Absent fields have TIFF's defaults.
struct TiffLayout {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t bitsPerSample = 1;
    std::uint64_t samplesPerPixel = 1;
    std::uint64_t photometric = 0;
    std::uint64_t compression = 1;
    bool planesSeparate = false;
    std::uint64_t rowsPerStrip = 0xFFFFFFFF;  // a single strip
    bool tiled = false;
    std::uint64_t tileWidth = 0;
    std::uint64_t tileLength = 0;
    std::uint64_t chromaColumns = 2;  // YCbCr subsampling
    std::uint64_t chromaRows = 2;
    // The first ExtraSamples value (0 none or unspecified, 1 associated
    // alpha, 2 unassociated alpha), and where each such value lies in the
    // file, as libtiff may read any of the entries.
    std::uint16_t firstExtraSample = 0;
    std::vector<std::int64_t> firstExtraSampleAt;
};

// The first directory of a TIFF, classic or BigTIFF, either byte order.
// Nothing when the header or the directory cannot be read.
std::optional<TiffLayout> readTiffLayout(FileStream& file);

// The most libtiff holds decoded at once while a reader takes the picture:
// one strip or one tile, of every sample it keeps. For pixels taken sample
// plane by plane, up to four planes at a time.
std::uint64_t tiffDecodedChunkBytes(const TiffLayout& layout);

}  // namespace varnel
