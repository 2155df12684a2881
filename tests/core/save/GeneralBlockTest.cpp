#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "save/DoodleBlock.hpp"
#include "save/SaveCheck.hpp"
#include "save/SaveRead.hpp"
#include "save/SaveWrite.hpp"
#include "save/SaveWriteTexts.hpp"
#include "save/SaveWriter.hpp"
#include "support/MemoryFile.hpp"
#include "support/SyntheticSave.hpp"

// The earlier games' saves: told by their footers, read from the copy the
// game loads, written into every whole copy. Expectations come from the test
// support's own facts and CRC, never from the layouts under test.
namespace varnel {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::kGeneralStride;
using testing::MemoryFile;
using testing::PublishedGeneralLayout;

const PublishedGeneralLayout& facts(GamePair family) { return testing::publishedGeneralLayoutOf(family); }

std::uint32_t u32At(const Bytes& save, std::size_t at) {
    return save[at] | (save[at + 1] << 8) | (save[at + 2] << 16) | (std::uint32_t{save[at + 3]} << 24);
}

bool footerRight(const Bytes& save, GamePair family, std::uint32_t copy) {
    const PublishedGeneralLayout& layout = facts(family);
    const std::size_t counters = layout.footerSize == 0x14 ? 2 : 1;
    const std::size_t footer = kGeneralStride * copy + layout.blockSize - layout.footerSize;
    return u32At(save, footer + 4 * counters) == layout.blockSize &&
           u32At(save, footer + 4 * counters + 4) == 0x20060623;
}

bool whole(const Bytes& save, GamePair family, std::uint32_t copy) {
    return footerRight(save, family, copy) && testing::generalChecksumHolds(save, family, copy);
}

// The copy the game loads: the whole one with the higher counters, the first
// on a tie.
std::optional<std::uint32_t> loadedCopy(const Bytes& save, GamePair family) {
    const PublishedGeneralLayout& layout = facts(family);
    std::optional<std::uint32_t> best;
    std::uint64_t bestCounters = 0;
    for (std::uint32_t copy = 0; copy < 2; ++copy) {
        if (!whole(save, family, copy)) continue;
        const std::size_t footer = kGeneralStride * copy + layout.blockSize - layout.footerSize;
        std::uint64_t counters = u32At(save, footer);
        if (layout.footerSize == 0x14) counters = (counters << 32) | u32At(save, footer + 4);
        if (!best || counters > bestCounters) {
            best = copy;
            bestCounters = counters;
        }
    }
    return best;
}

Bytes doodleBytesOf(const Bytes& save, GamePair family, std::uint32_t copy) {
    const std::size_t at = kGeneralStride * copy + facts(family).doodleOffset;
    return Bytes(save.begin() + at, save.begin() + at + 1536);
}

// The write, modelled apart from the code: the tiled doodle into every whole
// copy, then that copy's CRC anew; nothing else.
Bytes modelWrite(Bytes save, GamePair family, const Doodle& doodle) {
    const PublishedGeneralLayout& layout = facts(family);
    for (std::uint32_t copy = 0; copy < 2; ++copy) {
        if (!whole(save, family, copy)) continue;
        const std::size_t base = kGeneralStride * copy;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 192; ++x) {
                const std::size_t at = base + layout.doodleOffset + 192 * (y / 8) + 8 * (x / 8) + y % 8;
                const auto bit = static_cast<std::uint8_t>(1u << (x % 8));
                save[at] = doodle.isInk(x, y) ? (save[at] | bit) : (save[at] & ~bit);
            }
        }
        const std::uint16_t crc = testing::crc16Bitwise(&save[base], layout.blockSize - layout.footerSize);
        save[base + layout.blockSize - 2] = static_cast<std::uint8_t>(crc);
        save[base + layout.blockSize - 1] = static_cast<std::uint8_t>(crc >> 8);
    }
    return save;
}

// A write of the test doodle into bytes held in memory, no backup made.
SaveWriteRequest requestOn(Bytes& bytes) {
    SaveWriteRequest request;
    request.save = "save.sav";
    request.doodle = testing::testDoodle();
    request.openFile = [&bytes](const std::filesystem::path& path, FileAccess) {
        return std::make_unique<MemoryFile>(bytes, path);
    };
    return request;
}

struct Shape {
    const char* name;
    Bytes (*make)(GamePair family);
    std::optional<std::uint32_t> loaded;  // the copy the game loads
};

const Shape kShapes[] = {
    {"both copies whole, the first current",
     [](GamePair f) {
         return testing::makeGeneralBlockSave(f, {7, 6});
     },
     0},
    {"both copies whole, the second current",
     [](GamePair f) {
         return testing::makeGeneralBlockSave(f, {6, 7});
     },
     1},
    {"counters tied",
     [](GamePair f) {
         return testing::makeGeneralBlockSave(f, {5, 5});
     },
     0},
    {"written once", [](GamePair f) { return testing::makeGeneralBlockSaveWrittenOnce(f); }, 1},
    {"current copy damaged",
     [](GamePair f) {
         Bytes save = testing::makeGeneralBlockSave(f, {7, 6});
         testing::damageGeneralCopy(save, f, 0);
         return save;
     },
     1},
    {"older copy damaged",
     [](GamePair f) {
         Bytes save = testing::makeGeneralBlockSave(f, {7, 6});
         testing::damageGeneralCopy(save, f, 1);
         return save;
     },
     0},
    {"1 MiB dump",
     [](GamePair f) {
         return testing::asMegabyteDump(testing::makeGeneralBlockSave(f, {6, 7}));
     },
     1},
    {".dsv",
     [](GamePair f) {
         return testing::withDsvFooter(testing::makeGeneralBlockSave(f, {7, 6}));
     },
     0},
};

TEST(GeneralBlockSave, ReadsTheCopyTheGameLoads) {
    for (const GamePair family : testing::kEarlierGames) {
        for (const Shape& shape : kShapes) {
            Bytes save = shape.make(family);
            ASSERT_EQ(loadedCopy(save, family), shape.loaded) << shape.name;
            // The two copies differ, so that the wrong one shows.
            ASSERT_NE(doodleBytesOf(save, family, 0), doodleBytesOf(save, family, 1)) << shape.name;
            MemoryFile file(save);
            const SaveRead read = readSave(file);
            EXPECT_EQ(read.games, std::vector<GamePair>{family}) << shape.name;
            const Bytes expected = doodleBytesOf(save, family, *shape.loaded);
            EXPECT_EQ(read.doodle, decodeDoodleBlock(std::span<const std::uint8_t, 1536>(expected.data(), 1536)))
                << shape.name;
        }
    }
}

// Neither copy whole: the one whose footer has the higher counters still
// holds the doodle most likely, and is shown.
TEST(GeneralBlockSave, ReadsADamagedSaveFromItsLatestCopy) {
    for (const GamePair family : testing::kEarlierGames) {
        Bytes save = testing::makeGeneralBlockSave(family, {6, 7});
        testing::damageGeneralCopy(save, family, 0);
        testing::damageGeneralCopy(save, family, 1);
        MemoryFile file(save);
        const Bytes expected = doodleBytesOf(save, family, 1);
        EXPECT_EQ(readSave(file).doodle, decodeDoodleBlock(std::span<const std::uint8_t, 1536>(expected.data(), 1536)));
    }
}

TEST(GeneralBlockSave, WritesEveryWholeCopyAndNothingElse) {
    const Doodle doodle = testing::testDoodle();
    for (const GamePair family : testing::kEarlierGames) {
        for (const Shape& shape : kShapes) {
            const Bytes original = shape.make(family);
            Bytes bytes = original;
            MemoryFile file(bytes);
            ASSERT_EQ(checkSaveForWriting(file, family), SaveCheck::Ok) << shape.name;
            const std::vector<CopyReport> before = writeDoodleToSave(file, doodle, family);
            EXPECT_EQ(bytes, modelWrite(original, family, doodle)) << shape.name;
            EXPECT_EQ(loadedCopy(bytes, family), shape.loaded) << shape.name;
            ASSERT_EQ(before.size(), 2u);
            for (std::uint32_t copy = 0; copy < 2; ++copy) {
                EXPECT_EQ(before[copy].allHold(), whole(original, family, copy)) << shape.name << ", copy " << copy;
            }
            // Read back, the doodle written.
            EXPECT_EQ(readSave(file).doodle, doodle) << shape.name;
        }
    }
}

// What the user is told of a write into a save with a damaged copy, and of one
// written once: the damaged copy is named, an erased one is how the game
// leaves such a save.
TEST(GeneralBlockSave, TheOutcomeNamesTheGameAndADamagedCopy) {
    const struct {
        const char* name;
        std::size_t shape;
        std::vector<std::string> lines;
    } cases[] = {
        {"both whole", 0, {"游戏：白金"}},
        {"written once", 3, {"游戏：白金"}},
        {"current copy damaged", 4, {"游戏：白金", "第 1 份数据在写入前已损坏。"}},
    };
    for (const auto& c : cases) {
        Bytes bytes = kShapes[c.shape].make(GamePair::Platinum);
        SaveWriteRequest request = requestOn(bytes);
        const SaveWriteOutcome outcome = writeDoodleToSaveFile(request);
        ASSERT_EQ(outcome.result, SaveWriteOutcome::Result::Written) << c.name;
        const WriteOutcomeText text = writeOutcomeText(outcome, "");
        EXPECT_EQ(text.message, "已成功导入！") << c.name;
        EXPECT_EQ(text.lines, c.lines) << c.name;
    }
}

// Whenever a crash or a power cut stops the write into a save with two whole
// copies, the game finds a whole copy, and the doodle it loads is the old one
// or the new one, whole. (With one whole copy, what a cut leaves whole is the
// backup made before.)
TEST(GeneralBlockSave, ACutAtAnyMomentLeavesTheGameAWholeCopy) {
    const Doodle doodle = testing::testDoodle();
    for (const GamePair family : testing::kEarlierGames) {
        for (const Shape& shape : kShapes) {
            const Bytes original = shape.make(family);
            if (!whole(original, family, 0) || !whole(original, family, 1)) continue;
            const Bytes written = modelWrite(original, family, doodle);
            const Bytes oldDoodle = doodleBytesOf(original, family, *shape.loaded);
            const Bytes newDoodle = doodleBytesOf(written, family, *shape.loaded);
            Bytes bytes = original;
            testing::CutModelFile file(bytes, [&](const Bytes& image) {
                const auto loaded = loadedCopy(image, family);
                if (!loaded) return false;
                const Bytes shown = doodleBytesOf(image, family, *loaded);
                return shown == oldDoodle || shown == newDoodle;
            });
            writeDoodleToSave(file, doodle, family);
            EXPECT_EQ(file.cutFaults, std::vector<std::string>{}) << shape.name;
            EXPECT_TRUE(file.allFlushed()) << shape.name;
            EXPECT_EQ(bytes, written) << shape.name;
        }
    }
}

// A write refused leaves every byte as it was, whatever the file.
TEST(GeneralBlockSave, RefusalsChangeNothing) {
    Bytes bothDamaged = testing::makeGeneralBlockSave(GamePair::DiamondPearl);
    testing::damageGeneralCopy(bothDamaged, GamePair::DiamondPearl, 0);
    testing::damageGeneralCopy(bothDamaged, GamePair::DiamondPearl, 1);
    Bytes tooShort = testing::makeGeneralBlockSave(GamePair::HeartGoldSoulSilver);
    tooShort.resize(kGeneralStride + facts(GamePair::HeartGoldSoulSilver).blockSize - 1);
    using Result = SaveWriteOutcome::Result;
    const struct {
        const char* name;
        Bytes save;
        std::optional<GamePair> asked;
        bool earlierGameFromSave;
        Result result;
        SaveCheck refusal;
        std::string message;
    } cases[] = {
        {"a 钻石/珍珠 save asked as 黑/白", testing::makeGeneralBlockSave(GamePair::DiamondPearl), GamePair::BlackWhite,
         false, Result::Refused, SaveCheck::OtherPair, "此存档属于“钻石/珍珠”，与所选的“黑/白”不符。存档未被修改。"},
        {"a 钻石/珍珠 save asked as 白金", testing::makeGeneralBlockSave(GamePair::DiamondPearl), GamePair::Platinum,
         false, Result::Refused, SaveCheck::OtherPair, "此存档属于“钻石/珍珠”，与所选的“白金”不符。存档未被修改。"},
        {"a 黑2/白2 save asked as 心金/魂银", testing::makeSyntheticSave(GamePair::BlackWhite2),
         GamePair::HeartGoldSoulSilver, false, Result::Refused, SaveCheck::OtherPair,
         "此存档属于“黑2/白2”，与所选的“心金/魂银”不符。存档未被修改。"},
        {"a 黑/白 save asked as 黑2/白2 by the window", testing::makeSyntheticSave(GamePair::BlackWhite),
         GamePair::BlackWhite2, true, Result::Refused, SaveCheck::OtherPair,
         "此存档属于“黑/白”，与所选的“黑2/白2”不符。存档未被修改。"},
        {"both copies damaged", bothDamaged, std::nullopt, false, Result::Refused, SaveCheck::BothCopiesDamaged,
         "此存档的两份数据都已损坏，没有完好的一份可以保留，因此不写入。存档未被修改。"},
        {"both copies damaged, asked by the window", bothDamaged, GamePair::BlackWhite, true, Result::Refused,
         SaveCheck::BothCopiesDamaged, "此存档的两份数据都已损坏，没有完好的一份可以保留，因此不写入。存档未被修改。"},
        {"erased, asked as 白金", Bytes(0x80000, 0xFF), GamePair::Platinum, false, Result::Refused,
         SaveCheck::TableInvalid,
         "此文件不是有效的钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2存档（可能已损坏或格式不同）。存档未被修改。"},
        {"too short", tooShort, GamePair::HeartGoldSoulSilver, false, Result::Refused, SaveCheck::TooShort,
         "此文件不是有效的钻石/珍珠、白金、心金/魂银、黑/白或黑2/白2存档（可能已损坏或格式不同）。存档未被修改。"},
    };
    for (const auto& c : cases) {
        Bytes bytes = c.save;
        SaveWriteRequest request = requestOn(bytes);
        request.pair = c.asked;
        request.earlierGameFromSave = c.earlierGameFromSave;
        const SaveWriteOutcome outcome = writeDoodleToSaveFile(request);
        EXPECT_EQ(outcome.result, c.result) << c.name;
        EXPECT_EQ(outcome.refusal, c.refusal) << c.name;
        EXPECT_EQ(writeOutcomeText(outcome, "").joined(), c.message) << c.name;
        EXPECT_TRUE(bytes == c.save) << c.name;
    }
}

// The window's buttons choose between 黑/白 and 黑2/白2 alone: a save of an
// earlier game is written as its own game, whichever is selected.
TEST(GeneralBlockSave, TheWindowWritesAnEarlierGameAsItself) {
    for (const GamePair family : testing::kEarlierGames) {
        for (const GamePair selected : {GamePair::BlackWhite2, GamePair::BlackWhite}) {
            const Bytes original = testing::makeGeneralBlockSave(family);
            Bytes bytes = original;
            SaveWriteRequest request = requestOn(bytes);
            request.pair = selected;
            request.earlierGameFromSave = true;
            const SaveWriteOutcome outcome = writeDoodleToSaveFile(request);
            EXPECT_EQ(outcome.result, SaveWriteOutcome::Result::Written);
            EXPECT_EQ(outcome.pair, family);
            EXPECT_EQ(bytes, modelWrite(original, family, request.doodle));
        }
    }
}

// The family is told by the footer alone: each family's save is of it and of
// no other, and a save of the later games is of none of them.
TEST(GeneralBlockSave, TheFooterTellsTheFamily) {
    for (const GamePair family : testing::kEarlierGames) {
        Bytes save = testing::makeGeneralBlockSave(family);
        MemoryFile file(save);
        EXPECT_EQ(pairsOfSave(file), std::vector<GamePair>{family});
        // A Korean save's magic.
        const PublishedGeneralLayout& layout = facts(family);
        const std::size_t magic = layout.blockSize - layout.footerSize + (layout.footerSize == 0x14 ? 12 : 8);
        for (const std::size_t copy : {std::size_t{0}, kGeneralStride}) {
            save[copy + magic] = 0x03;
            save[copy + magic + 1] = 0x09;
            save[copy + magic + 2] = 0x07;
        }
        EXPECT_EQ(pairsOfSave(file), std::vector<GamePair>{family});
    }
    for (const GamePair pair : {GamePair::BlackWhite2, GamePair::BlackWhite}) {
        Bytes save = testing::makeSyntheticSave(pair);
        MemoryFile file(save);
        EXPECT_EQ(pairsOfSave(file), std::vector<GamePair>{pair});
    }
}

}  // namespace
}  // namespace varnel
