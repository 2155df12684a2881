// Writes a synthetic save, as the tests make them, to a file: for trying
// varnel-cli by hand and for comparing builds.
//   make-synthetic-save bw|b2w2 OUT [SEED] [--dsv]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/SyntheticSave.hpp"

int main(int argc, char* argv[]) {
    using namespace varnel;
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-synthetic-save bw|b2w2 OUT [SEED] [--dsv]\n");
        return 2;
    }
    const std::string game = argv[1];
    if (game != "bw" && game != "b2w2") {
        std::fprintf(stderr, "make-synthetic-save: the game is bw or b2w2\n");
        return 2;
    }
    std::uint32_t seed = 1;
    bool dsv = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dsv") == 0) {
            dsv = true;
        } else {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10));
        }
    }
    auto save = testing::makeSyntheticSave(game == "bw" ? GamePair::BlackWhite : GamePair::BlackWhite2, seed);
    if (dsv) save = testing::withDsvFooter(std::move(save));
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr || std::fwrite(save.data(), 1, save.size(), out) != save.size() || std::fclose(out) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
