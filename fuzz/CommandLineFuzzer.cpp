// varnel-cli's commands, run in this process in a folder of their own. The
// input is the command line after the program's name, arguments separated
// by NUL bytes, taken as bytes the way varnel-cli takes them. A '/' becomes
// '_', so every file named is one in the folder: saves of both pairs, a
// picture, a doodle picture, a text, a folder and a FIFO. The exit status
// must be 0, 1 or 2 (3, a save written part-way, needs a failing disk), and
// a command that ends with 1 or 2 must leave every file as it was and make
// none. After each run the folder is put back and the backups of saves,
// kept in a user's data folder of their own, are removed.

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <map>

#include "Arguments.hpp"
#include "Commands.hpp"
#include "FuzzSupport.hpp"
#include "Picture.hpp"
#include "export/BitmapFile.hpp"
#include "save/SaveWriter.hpp"
#include "support/MemoryFile.hpp"
#include "support/SyntheticSave.hpp"

using namespace varnel;
namespace fs = std::filesystem;

namespace {

constexpr qsizetype kMostArguments = 16;

// The regular files of the folder and their contents.
std::map<std::string, std::vector<std::uint8_t>>& originals() {
    static std::map<std::string, std::vector<std::uint8_t>> files;
    return files;
}

// Where the commands run, and the user's data folder, beside it.
fs::path folderNamed() { return fuzz::sandbox() / "work"; }
fs::path dataHome() { return fuzz::sandbox() / "data"; }

std::map<std::string, std::vector<std::uint8_t>> regularFiles() {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(folderNamed())) {
        if (entry.is_regular_file()) files[entry.path().filename().string()] = fuzz::readFile(entry.path());
    }
    return files;
}

std::size_t entryCount() { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folderNamed()), {})); }

void putBack() {
    fs::remove_all(dataHome());
    fs::create_directory(folderNamed() / "folder");
    if (!fs::exists(fs::symlink_status(folderNamed() / "pipe"))) ::mkfifo((folderNamed() / "pipe").c_str(), 0600);
    for (const auto& entry : fs::directory_iterator(folderNamed())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !originals().contains(name)) fs::remove(entry.path());
    }
    for (const auto& [name, bytes] : originals()) {
        const fs::path path = folderNamed() / name;
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
        if (fuzz::readFile(path) != bytes) fuzz::writeFile(path, bytes);
    }
}

void makeFolder() {
    fs::create_directory(folderNamed());
    if (::chdir(folderNamed().c_str()) != 0) std::abort();
    ::setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
    std::vector<std::uint8_t> save = testing::makeSyntheticSave(GamePair::BlackWhite2, 3);
    testing::MemoryFile file(save);
    writeDoodleToSave(file, testing::testDoodle(), GamePair::BlackWhite2);
    fuzz::writeFile("b2w2.sav", save);
    fuzz::writeFile("bw.dsv", testing::withDsvFooter(testing::makeSyntheticSave(GamePair::BlackWhite, 4)));
    fuzz::writeFile("doodle.bmp", encodeBitmapFile(doodleBitmap(testing::testDoodle())));
    QImage square(12, 9, QImage::Format_RGB32);
    square.fill(Qt::black);
    if (!square.save(QStringLiteral("square.png"))) std::abort();
    const std::string text = "not a picture\n";
    fuzz::writeFile("notes.txt", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    fs::create_directory("folder");
    if (::mkfifo("pipe", 0600) != 0) std::abort();
    originals() = regularFiles();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startQt(argc, argv, "varnel-cli");
    Picture::lowerMemoryBudget(fuzz::kPictureMemoryBudget);
    makeFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList arguments{QStringLiteral("varnel-cli")};
    std::string argument;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            if (arguments.size() > kMostArguments) return 0;
            arguments << cli::argumentFromBytes(argument);
            argument.clear();
        } else {
            argument += data[i] == '/' ? '_' : static_cast<char>(data[i]);
        }
    }

    const std::size_t entries = entryCount();
    const int status = cli::run(arguments);
    if (status < 0 || status > 2) fuzz::broken("an exit status other than 0, 1 or 2");
    if (status != 0 && (regularFiles() != originals() || entryCount() != entries)) {
        fuzz::broken("a refused command changed or made a file");
    }
    putBack();
    return 0;
}
