// The check before a write and the write itself, on any file content. The
// first input byte chooses: bit 0 the game pair selected for the write, bit
// 1 whether the rest is the file itself or, from a save made by the test
// support's own table, a description of how to spoil it:
//   1 byte  seed of the save's blocks (4 of them) and of the doodle
//   1 byte  bit 0 the pair the save is of, bit 1 an emulator's footer,
//           bit 2 cut the file to the length in the next 3 bytes
//   then    4 bytes an edit: 3 bytes offset (wrapped into the file), 1 byte
//           XORed into the byte there; as many as follow
// A refused file must be left byte for byte as it was. An accepted one may
// change only in the doodle blocks and their three checksums of both copies,
// which must then hold; a save as the game leaves it must come out with every
// checksum holding; and the doodle must read back.

#include <map>

#include "FuzzSupport.hpp"
#include "save/DoodleBlock.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveWriter.hpp"
#include "support/MemoryFile.hpp"
#include "support/SyntheticSave.hpp"

using namespace varnel;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::uint32_t kSeeds = 4;

// Made once for each pair and seed: making one takes longer than a run.
const Bytes& syntheticSave(GamePair pair, std::uint32_t seed) {
    static std::map<std::pair<GamePair, std::uint32_t>, Bytes> made;
    Bytes& save = made[{pair, seed}];
    if (save.empty()) save = testing::makeSyntheticSave(pair, seed);
    return save;
}

Bytes spoiledSave(fuzz::InputReader& input, std::uint32_t seed, bool& spoiled) {
    const std::uint32_t shape = input.take(1);
    Bytes save = syntheticSave((shape & 1) ? GamePair::BlackWhite : GamePair::BlackWhite2, seed);
    spoiled = (shape & 4) != 0 || input.rest().size() >= 4;
    if (shape & 2) save = testing::withDsvFooter(save);
    if (shape & 4) save.resize(std::min<std::size_t>(save.size(), input.take(3)));
    while (input.rest().size() >= 4 && !save.empty()) {
        const std::uint32_t offset = input.take(3) % save.size();
        save[offset] ^= static_cast<std::uint8_t>(input.take(1));
    }
    return save;
}

Doodle doodleOf(std::uint32_t seed) {
    Doodle doodle;
    std::uint32_t state = seed * 2654435761u + 1;
    for (auto& pixel : doodle.pixels) {
        state = state * 1103515245u + 12345u;
        pixel = (state >> 16) & 1;
    }
    return doodle;
}

// The bytes a doodle write may change, from the test support's own facts.
std::vector<bool> allowedBytes(std::size_t size, GamePair pair) {
    const testing::PublishedLayout& layout = testing::publishedLayoutOf(pair);
    std::vector<bool> allowed(size, false);
    const auto allow = [&allowed](std::size_t from, std::size_t count) {
        for (std::size_t i = from; i < from + count && i < allowed.size(); ++i) allowed[i] = true;
    };
    for (std::size_t copy = 0; copy < 2; ++copy) {
        const std::size_t stride = std::size_t{layout.copyStride} * copy;
        allow(0x1C100 + stride, 0x600);                                   // the doodle
        allow(0x1C100 + stride + 0x65A, 2);                               // its block checksum
        allow(layout.tableOffset + stride + 2 * 33, 2);                   // its table entry
        allow(layout.tableOffset + stride + layout.tableLength + 14, 2);  // the table checksum
    }
    return allowed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input({data, size});
    const std::uint32_t mode = input.take(1);
    const GamePair selected = (mode & 1) ? GamePair::BlackWhite : GamePair::BlackWhite2;
    std::uint32_t seed = 0;
    bool spoiled = true;
    Bytes save;
    if (mode & 2) {
        save.assign(input.rest().begin(), input.rest().end());
    } else {
        seed = input.take(1) % kSeeds;
        save = spoiledSave(input, seed, spoiled);
    }
    const Bytes before = save;
    const Doodle doodle = doodleOf(seed);

    testing::MemoryFile file(save);
    if (checkSaveForWriting(file, selected) != SaveCheck::Ok) {
        if (save != before) fuzz::broken("a refused file changed");
        return 0;
    }
    const std::vector<CopyReport> damaged = writeDoodleToSave(file, doodle, selected);

    if (save.size() != before.size()) fuzz::broken("the write changed the file's size");
    const std::vector<bool> allowed = allowedBytes(save.size(), selected);
    for (std::size_t i = 0; i < save.size(); ++i) {
        if (save[i] != before[i] && !allowed[i]) fuzz::broken("a byte outside the doodle and its checksums changed");
    }
    // A table checksum that was wrong may stay so: the write hides no damage.
    for (std::uint32_t copy = 0; copy < 2; ++copy) {
        if (damaged[copy].tableChecksumHolds && !testing::doodleChecksumsHold(save, selected, copy)) {
            fuzz::broken("a repaired checksum does not hold");
        }
    }
    // Every other checksum covers bytes that did not change. A save as the
    // game leaves it must come out with every checksum holding.
    if (!spoiled && !testing::checksumFaults(save, selected).empty()) fuzz::broken("a checksum does not hold");
    Doodle back;
    readDoodleFromSave(file, back);
    if (!(back == doodle)) fuzz::broken("the doodle does not read back");
    return 0;
}
