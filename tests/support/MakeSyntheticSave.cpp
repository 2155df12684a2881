// Writes a synthetic save, as the tests make them, to a file: for trying
// varnel-cli by hand and for comparing builds.
//   make-synthetic-save bw|b2w2|dp|pt|hgss OUT [SEED] [--dsv] [--once] [--dump]
// --once: an earlier game's save written once, its first copy erased;
// --dump: the save followed by an erased half, as a 1 MiB dump.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "support/SyntheticSave.hpp"

int main(int argc, char* argv[]) {
    using namespace varnel;
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-synthetic-save bw|b2w2|dp|pt|hgss OUT [SEED] [--dsv] [--once] [--dump]\n");
        return 2;
    }
    //   name    game
    const std::pair<const char*, GamePair> games[] = {
        {"b2w2", GamePair::BlackWhite2},         {"bw", GamePair::BlackWhite},
        {"dp", GamePair::DiamondPearl},          {"pt", GamePair::Platinum},
        {"hgss", GamePair::HeartGoldSoulSilver},
    };
    const auto found = std::find_if(std::begin(games), std::end(games),
                                    [&](const auto& game) { return std::strcmp(game.first, argv[1]) == 0; });
    if (found == std::end(games)) {
        std::fprintf(stderr, "make-synthetic-save: the game is bw, b2w2, dp, pt or hgss\n");
        return 2;
    }
    const GamePair game = found->second;
    std::uint32_t seed = 1;
    bool dsv = false;
    bool once = false;
    bool dump = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dsv") == 0) {
            dsv = true;
        } else if (std::strcmp(argv[i], "--once") == 0) {
            once = true;
        } else if (std::strcmp(argv[i], "--dump") == 0) {
            dump = true;
        } else {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10));
        }
    }
    std::vector<std::uint8_t> save;
    if (!hasGeneralBlock(game)) {
        save = testing::makeSyntheticSave(game, seed);
    } else if (once) {
        save = testing::makeGeneralBlockSaveWrittenOnce(game);
    } else {
        save = testing::makeGeneralBlockSave(game, {7, 6}, seed);
    }
    if (dump) save = testing::asMegabyteDump(std::move(save));
    if (dsv) save = testing::withDsvFooter(std::move(save));
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fwrite(save.data(), 1, save.size(), out) != save.size() || std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
